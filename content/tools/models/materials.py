# The materials the machines share (glTF metallic-roughness; colours are linear, as glTF
# stores them). Machines read apart by colour: yellow diggers, a blue truck, red and orange cars.
from kit import Material

YELLOW = Material("MachineYellow", (0.95, 0.52, 0.02), metallic=0.15, roughness=0.45)
BLUE = Material("TruckBlue", (0.03, 0.12, 0.55), metallic=0.2, roughness=0.4)
DARK = Material("TrackSteel", (0.045, 0.045, 0.05), metallic=0.6, roughness=0.75)
STEEL = Material("WornSteel", (0.2, 0.2, 0.21), metallic=0.8, roughness=0.55)
CHROME = Material("RamChrome", (0.85, 0.86, 0.88), metallic=1.0, roughness=0.15)
RUBBER = Material("TyreRubber", (0.018, 0.018, 0.02), roughness=0.9)
RIM = Material("RimGrey", (0.55, 0.56, 0.58), metallic=0.7, roughness=0.35)
GLASS = Material("CabGlass", (0.12, 0.2, 0.26), metallic=0.0, roughness=0.05, alpha=0.45)
BLACK = Material("TrimBlack", (0.03, 0.03, 0.035), roughness=0.6)
SEAT = Material("SeatGrey", (0.08, 0.08, 0.09), roughness=0.8)
HEADLIGHT = Material("Headlight", (0.9, 0.9, 0.8), roughness=0.2, emissive=(1.0, 0.95, 0.8))
TAILLIGHT = Material("Taillight", (0.6, 0.02, 0.01), roughness=0.3, emissive=(0.9, 0.05, 0.02))
BEACON = Material("Beacon", (1.0, 0.35, 0.0), roughness=0.3, emissive=(1.0, 0.4, 0.0))
WARNING = Material("WarningStripe", (0.8, 0.06, 0.04), roughness=0.5)
