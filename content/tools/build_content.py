#!/usr/bin/env python3
# Writes the gameplay scene's frame (content/scenes/gameplay.json), the shared prefabs
# (content/prefabs/*.json, content/prefabs/hud/*.json) and the starting layout of each level
# file (content/prefabs/levels/LevelNN.json). The JSON files are the content: level files are
# meant to be edited by hand afterwards, so this tool only writes a level file that does not
# exist yet, unless run with --levels. Run from the project root:
#   python3 content/tools/build_content.py [--levels]
import json, math, os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import glb_nodes

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

def write(rel, doc):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(json.dumps(doc, indent=1) + "\n")

def node(name, components=None, children=None, **kw):
    n = {"name": name}
    for k in ("tag", "active", "position", "rotation", "scale", "prefab", "overrides", "persistent"):
        if k in kw and kw[k] is not None: n[k] = kw[k]
    if components: n["components"] = components
    if children: n["children"] = children
    return n

def mesh(shape, size, color, **kw):
    m = {"type": "MeshRenderer", "shape": shape, "size": size, "color": color}
    m.update(kw)
    return m

def modelled(name, model, components=None, children=None, **kw):
    # An object drawing the model's node of its own name, on the node's pin (the position and
    # rotation the model gives the node) unless told otherwise.
    for k, v in glb_nodes.pose(model, name).items():
        kw.setdefault(k, v)
    return node(name, [glb_nodes.renderer(model, name)] + (components or []), children, **kw)

def ram(model, name, rod=None):
    # One half of a modelled hydraulic ram; the cylinder half given its rod's path gets the
    # follower that aims the pair (for rams no vehicle script aims).
    follow = [{"type": "RamFollower", "rod": rod}] if rod else None
    return modelled(name, model, follow)

def look(model, scale=None, color=None, **kw):
    # A child that draws a whole model, for an object whose own scale would change its collider.
    r = glb_nodes.renderer(model, **({"color": color} if color else {}))
    return node("Look", [r], scale=scale, **kw)

def prefab_doc(obj, materials=None):
    d = {"format": 1, "name": obj["name"]}
    if materials: d["materials"] = materials
    d["objects"] = [obj]
    return d

# Colours the player tells apart: yellow machines, a blue truck, a green zone, white snow,
# brown logs and mud, red cars.
YELLOW = [1, 0.78, 0.1, 1]; DARK = [0.2, 0.2, 0.22, 1]; BLUE = [0.15, 0.35, 0.8, 1]
GREEN = [0.2, 0.85, 0.3, 0.45]; WHITE = [0.95, 0.97, 1, 1]; BROWN = [0.45, 0.28, 0.12, 1]
RED = [0.85, 0.12, 0.1, 1]; GREY = [0.55, 0.55, 0.55, 1]; ORANGE = [1, 0.45, 0, 1]
GUIDE = [0.3, 1, 0.4, 0.9]

# ================================================================== shared prefabs
def wheel_drive(radius, accel, brake, released, pitch):
    # The wheel drive's wiring: front pair steers, rear pair drives, models under Models/.
    return {"type": "CarController", "rg": ".", "WColForward": ["./WheelFL", "./WheelFR"], "WColBack": ["./WheelRL", "./WheelRR"],
            "wheelsF": ["./Models/FL", "./Models/FR"], "wheelsB": ["./Models/RL", "./Models/RR"], "COM": "./COM",
            "audioSourceCar": ".", "wheelRadius": radius, "maxSteer": 30, "maxAccel": accel, "maxBrake": brake,
            "braking_on_the_go": released, "minPitch": pitch[0], "maxPitch": pitch[1]}

WHEEL_CORNERS = (("FL", -1, 1), ("FR", 1, 1), ("RL", -1, -1), ("RR", 1, -1))

def wheels(radius, suspension, x, z, y, model=None, still=()):
    # Four wheel colliders and their wheel models, at (+-x, +-z), collider centres at height y.
    # The models stand rolled (0, 0, 90) as the wheel drive turns them, so a tyre drawn about
    # its node's y reads the same before the first physics step as after; with no model
    # (the tracked excavator) they are bare mount points. `still`: more wheel nodes of the model
    # drawn beside them that nothing turns (the truck's second rear axle).
    out = [node("Wheel" + w, position=[sx * x, y, sz * z], components=[
        {"type": "WheelCollider", "radius": radius, "suspensionDistance": suspension}])
        for w, sx, sz in WHEEL_CORNERS]
    models = [modelled(w, model) if model else node(w, position=[sx * x, radius, sz * z], rotation=[0, 0, 90])
              for w, sx, sz in WHEEL_CORNERS] + [modelled(w, model) for w in still]
    out.append(node("Models", children=models))
    return out

# The player's second view (the ViewSwitch script shows it): hidden until chosen, and drawn
# after every level camera (those go up to depth 2) but before the minimap's, over the window.
SECOND_VIEW_DEPTH = 2.5
def second_view(pos, rot):
    return node("SecondView", active=False, position=pos, rotation=rot,
                components=[{"type": "Camera", "fov": 60, "depth": SECOND_VIEW_DEPTH}])

EXA = "excavator"  # content/models/excavator.glb

def excavator(name="Excavator", scoop=None):
    # `scoop`: the log grab's volume script on the bucket (the log variant); the plain one has a
    # bare trigger there, whose contacts reach the scripts on the excavator's root. The joints
    # sit on the model's pins; the boom rests fully raised with the stick folded under it, and
    # the bucket rests where the levels' piles and trucks expect it. The rams follow their
    # joints (RamFollower), as no arm script aims them.
    arm_sound = "/Sound"
    scoop_node = node("Scoop", tag="pickwood" if scoop else None, components=[
        {"type": "BoxCollider", "size": [1.2, 0.9, 1.2], "trigger": True}] + ([scoop] if scoop else []))
    # The load shows in the bucket's mouth, the heap's top toward the opening.
    bucket = modelled("Bucket", EXA, children=[
        scoop_node,
        node("BucketSnow", tag="Snowinexa", active=False, position=[0, -0.5, 0.25], rotation=[270, 0, 0],
             components=[glb_nodes.renderer("heap")], scale=[0.9, 1.1, 0.9]),
        node("Mylog", tag="woodpieces", active=False, position=[0, -0.2, 0.3], rotation=[0, 90, 0],
             components=[{"type": "BoxCollider", "size": [2, 0.5, 0.5]}], children=[look("log", scale=[0.84, 1, 1])]),
        ram(EXA, "BucketRamRod")])
    dipper = modelled("Dipper", EXA, [{"type": "dipperRotation", "ExcavatorSound": arm_sound}],
                      children=[bucket, ram(EXA, "DipperRamRod"), ram(EXA, "BucketRamCylinder", "../Bucket/BucketRamRod")])
    boom = modelled("Boom", EXA, [{"type": "BoomRotation", "ExcavatorSound": arm_sound}],
                    children=[dipper, ram(EXA, "BoomRamRod"), ram(EXA, "DipperRamCylinder", "../Dipper/DipperRamRod")])
    # The player's second view rides on the cab, over the operator's shoulder: it swings
    # with the arm, so bucket and load stay ahead of it.
    cab = modelled("Cab", EXA, [{"type": "CabRotation", "ExcavatorSound": arm_sound}],
                   children=[modelled("Window", EXA), boom, ram(EXA, "BoomRamCylinder", "../Boom/BoomRamRod"),
                             second_view([1.2, 3.4, -6], [24, 0, 0])])
    # It stands still (kinematic) unless an instance lets it drive: a wheeled undercarriage on
    # the wheel drive, from "Horizontal" and "Vertical", under the drawn tracks. Its camera
    # stays the last child.
    return node(name, tag="Exavator", components=[
        {"type": "RigidBody", "mass": 3000, "kinematic": True},
        {"type": "BoxCollider", "size": [2.6, 1.0, 3.6], "center": [0, 1.0, 0]},
        {"type": "AudioSource", "clip": "excavator_engine", "loop": True},
        wheel_drive(0.45, 1200, 6000, 4000, (0.7, 1.3)),
        {"type": "MinimapMarker", "enabled": False, "icon": "marker_excavator", "color": YELLOW}], children=[
        modelled("Tracks", EXA),
        cab,
    ] + wheels(0.45, 0.35, 1.2, 1.3, 0.8) + [
        node("COM", position=[0, 0.5, 0]),
        node("Sound", active=False, components=[{"type": "AudioSource", "clip": "excavator_hydraulics", "loop": True}]),
        node("Cam", position=[0, 6, -9], rotation=[22, 0, 0], components=[{"type": "Camera", "enabled": False, "depth": 0.5}]),
    ])

def beeper(position):
    # The reversing alarm's own source (ReverseBeeper on the machine's root plays it).
    return node("Beeper", position=position, components=[
        {"type": "AudioSource", "clip": "reverse_beeper", "loop": True, "playOnAwake": False}])

# The dump truck's body and tailgate keys (the Truck script): the body moves while the hold
# key and a direction are down together, each tailgate press swings it open or shut.
TRUCK_KEYS = {"KeyAB_Ladle": "LeftControl", "KeyBAK_Ladle": "R", "KeyFOR_Ladle": "T", "key_cover": "G"}

TRUCK = "dump_truck"  # content/models/dump_truck.glb

def dump_truck():
    # Driven by the wheel drive from "Horizontal" and "Vertical": the front pair steers, the
    # rear pair drives. The body hinges at its rear lower edge (the Bed object's origin) and
    # tips back (raises its front) toward negative x angles; the tailgate hangs from the
    # body's rear top edge and swings out.
    return node("DumpTruck", tag="Player", components=[
        {"type": "RigidBody", "mass": 2000},
        {"type": "BoxCollider", "size": [2.4, 1.6, 6], "center": [0, 1.5, 0]},
        {"type": "AudioSource", "clip": "truck_engine", "loop": True},
        wheel_drive(0.55, 900, 5000, 3000, (0.8, 1.6)),
        dict({"type": "Truck", "Ladle": "./Bed", "cover": "./Bed/Tailgate", "audioSourceLod": ".", "angelFB_cover": -70,
              "smooth": 0.3, "speedRear_Ladle": 20, "minValue_Ladle": -50, "maxValue_Ladle": 0,
              "Piston1": "./Chassis/BodyRamCylinder", "Piston2": "./Bed/Box/BodyRamRod"}, **TRUCK_KEYS),
        {"type": "ReverseBeeper", "Sound": "./Beeper"},
        # The body's hydraulics are heard while it tips or lowers, whatever moves it.
        {"type": "JointSound", "Joint": "./Bed", "Sound": "./Bed/BodySound"},
        {"type": "MinimapMarker", "enabled": False, "icon": "marker_truck", "color": BLUE}], children=[
        modelled("Chassis", TRUCK, children=[ram(TRUCK, "BodyRamCylinder")]),
        modelled("Cabin", TRUCK),
        node("Bed", position=[0, 1.4, -2.9], children=[
            modelled("Box", TRUCK, children=[ram(TRUCK, "BodyRamRod")]),
            # The load grows in three heaps on the body's floor.
            node("Load", position=[0, 0.6, 2], children=[node("Stage%d" % i, active=False, position=[0, -0.5, 0],
                                        scale=[2.1, 0.8 + 0.7 * i, 3.6], components=[glb_nodes.renderer("heap")])
                                                         for i in range(3)]),
            node("Tailgate", position=[0, 1.25, -0.05], components=[glb_nodes.renderer(TRUCK, "Tailgate")],
                 children=[modelled("Plate", TRUCK)]),
            node("BodySound", position=[0, 0.5, 2.9], components=[
                {"type": "AudioSource", "clip": "body_tip", "loop": True, "playOnAwake": False}])]),
        beeper([0, 1.2, -3]),
    ] + wheels(0.55, 0.4, 1.1, 2, 0.9, TRUCK, still=("RL2", "RR2")) + [
        node("COM", position=[0, 0.6, 0]),
        # The second view: close behind and low, for backing into a zone or under a bucket.
        second_view([0, 3.4, -9], [12, 0, 0]),
    ])

BHL = "backhoe_loader"  # content/models/backhoe_loader.glb
BHL_LEG_DROP = 0.45  # how far a stabiliser slides down from its stowed place to the ground

def backhoe_loader():
    # The backhoe-loader tractor: front loader (FrontArrow, off until the front/rear switch
    # picks it) and rear digging arm (RearArron) on the joysticks, stabiliser legs and slides
    # on keys, cab doors and windows, the tool selector with its six tools, the wheel drive.
    # Tools reach the rear arm's working sound through the prefab's root ("/"). The vehicle
    # panel (Appliances_control) spans a level's tractor and truck, so it lives in the level,
    # and the instance points the tool selector's appControl at it. Every part sits on the
    # model's pin: the rear joints turn 0..60 from their stowed ends (the boom rests at 60),
    # the loader arm rests raised and lowers its bucket to the ground at 40.
    m = lambda name, components=None, children=None, **kw: modelled(name, BHL, components, children, **kw)
    rear = node("Rear", **glb_nodes.pose(BHL, "Rear"), children=[
        m("J1", children=[
            m("J2", children=[
                m("J3", children=[
                    m("J4", children=[
                        m("RearBucket"),
                        m("RearBucketWide", active=False),
                        m("Baffle", active=False),
                        node("Ticks", active=False, components=[{"type": "Ticks", "target_Ticks": "./Jaw", "soundR": "/",
                                                                 "Exasound": "/Sound"}], children=[m("Jaw")]),
                        m("BucketRamRod")]),
                    m("DipperRamRod"), m("BucketRamCylinder")]),
                m("BoomRamRod"), m("DipperRamCylinder")]),
            m("BoomRamCylinder")])])
    front = node("Front", **glb_nodes.pose(BHL, "Front"), children=[
        m("Arm", children=[
            node("Plate", **glb_nodes.pose(BHL, "Plate"), components=[glb_nodes.renderer(BHL, "Plate")], children=[
                node("FrontBucketTool", components=[{"type": "FrontBucket", "target": "./Lip", "soundT": "/"}],
                     children=[m("Lip")]),
                node("Forks", active=False, components=[glb_nodes.renderer(BHL, "Forks")], children=[m("ForkL"), m("ForkR")]),
                node("FrontLiftTool", active=False, components=[{"type": "FrontLift", "targetA_L": "./ClampL", "targetB_R": "./ClampR",
                                                                 "soundG": "/"}],
                     children=[m("ClampL"), m("ClampR")]),
                m("TiltRamRod")]),
            m("LiftRamRod"), m("TiltRamCylinder")]),
        node("Det", **glb_nodes.pose(BHL, "Det"))])
    legs = {n: glb_nodes.pose(BHL, n)["position"] for n in ("LiftL", "LiftR")}
    down = lambda p: [p[0], round(p[1] - BHL_LEG_DROP, 4), p[2]]
    # Front wheels smaller than the rear: each collider has its tyre's radius; the wheel drive
    # seats the models by one radius between the two.
    wheel_nodes = [node("Wheel" + w, position=[p[0], p[1] + 0.35, p[2]], components=[
        {"type": "WheelCollider", "radius": 0.6 if w[0] == "F" else 0.7, "suspensionDistance": 0.35}])
        for w, p in ((w, glb_nodes.pose(BHL, w)["position"]) for w in ("FL", "FR", "RL", "RR"))]
    return node("BackhoeLoader", components=[
        {"type": "RigidBody", "mass": 2500},
        {"type": "BoxCollider", "size": [2.2, 1.2, 4.4], "center": [0, 1.3, 0]},
        {"type": "AudioSource", "clip": "truck_engine", "loop": True},
        wheel_drive(0.65, 900, 5000, 3000, (0.8, 1.6)),
        {"type": "RearArron", "targetA_L": "./LiftL", "targetB_R": "./LiftR", "arrow0": "./Slide0", "arrow5": "./Slide5",
         "Arrow1": "./Rear/J1", "Arrow2": "./Rear/J1/J2", "Arrow3": "./Rear/J1/J2/J3", "Arrow4": "./Rear/J1/J2/J3/J4",
         "rearPos_L": legs["LiftL"], "forwardPos_L": down(legs["LiftL"]), "rearPos_R": legs["LiftR"],
         "forwardPos_R": down(legs["LiftR"]), "speed": 0.5,
         "Piston1B": "./Rear/J1/BoomRamCylinder", "Piston2B": "./Rear/J1/J2/BoomRamRod",
         "Piston1C": "./Rear/J1/J2/DipperRamCylinder", "Piston2C": "./Rear/J1/J2/J3/DipperRamRod",
         "Piston1D": "./Rear/J1/J2/J3/BucketRamCylinder", "Piston2D": "./Rear/J1/J2/J3/J4/BucketRamRod",
         "KeyFOR_L": "Z", "KeyBAK_L": "X", "KeyFOR_R": "C", "KeyBAK_R": "V", "KeyFOR_Arrow": "B", "KeyBAK_Arrow": "N",
         "speedRear_Arrow1": 30, "minValue_Arrow1": 0, "maxValue_Arrow1": 60, "speedRear_Arrow2": 30, "minValue_Arrow2": 0,
         "maxValue_Arrow2": 60, "speedRear_Arrow3": 30, "minValue_Arrow3": 0, "maxValue_Arrow3": 60, "speedRear_Arrow4": 30,
         "minValue_Arrow4": 0, "maxValue_Arrow4": 60},
        {"type": "FrontArrow", "enabled": False, "arm": "./Front/Arm", "plate": "./Front/Arm/Plate", "Det": "./Front/Det",
         "armSpeed": 20, "plateSpeed": 20, "minArmAngle": 0, "maxArmAngle": 40, "minPlateAngle": 0, "maxPlateAngle": 50,
         "Pis1T": "./LiftRamCylinder", "Pis2T": "./Front/Arm/LiftRamRod",
         "Pis1J": "./Front/Arm/TiltRamCylinder", "Pis2J": "./Front/Arm/Plate/TiltRamRod"},
        {"type": "EqTractor", "baffle": "./Rear/J1/J2/J3/J4/Baffle", "forks": "./Front/Arm/Plate/Forks",
         "front_Bucket": "./Front/Arm/Plate/FrontBucketTool", "front_Lift": "./Front/Arm/Plate/FrontLiftTool",
         "rear_Bucket": "./Rear/J1/J2/J3/J4/RearBucket", "rear_Bucket_Wide": "./Rear/J1/J2/J3/J4/RearBucketWide",
         "ticks": "./Rear/J1/J2/J3/J4/Ticks"},
        {"type": "ReverseBeeper", "Sound": "./Beeper"},
        {"type": "MinimapMarker", "enabled": False, "icon": "marker_excavator", "color": YELLOW}], children=[
        m("Body"),
        m("Hood"),
        # The doors hinge on their front edges: +70 swings the left one out, -70 the right.
        m("Cab", [{"type": "AudioSource", "playOnAwake": False},
                  {"type": "Cabin", "Door_Left": "./DoorL", "Door_Right": "./DoorR", "Window_Left": "./WinL", "Window_Right": "./WinR",
                   "keyLeftDoor": "Q", "keyRightDoor": "E", "angelFB_LeftDoor": 70, "angelFB_RightDoor": -70, "doorS": "door"}],
          children=[m("DoorL"), m("DoorR"), m("WinL"), m("WinR")]),
        m("LiftL"), m("LiftR"),
        node("Slide0", position=[0, 1.6, -2.2]), node("Slide5", position=[0, 1.6, -2.3]),
        rear, front, m("LiftRamCylinder"),
    ] + wheel_nodes + [node("Models", children=[m(w) for w in ("FL", "FR", "RL", "RR")])] + [
        beeper([0, 1.4, -2]),
        node("COM", position=[0, 0.7, 0]),
        node("Sound", active=False, components=[{"type": "AudioSource", "clip": "excavator_hydraulics", "loop": True}]),
    ])

def ai_car():
    return node("AICar", components=[
        {"type": "RigidBody", "mass": 1200},
        {"type": "BoxCollider", "size": [1.8, 1.2, 4], "center": [0, 0.9, 0]},
        {"type": "DrivingAI", "speed": 12, "motorTorque": 600, "maxSteerAngle": 30},
        {"type": "MinimapMarker", "enabled": False, "icon": "marker_car", "color": RED}], children=[
        modelled("Body", "ai_car"),
    ] + wheels(0.4, 0.3, 0.9, 1.3, 0.7, "ai_car"))

def traffic_car():
    # Moves along a guide path the instance names (override "Pathtofollow").
    return node("TrafficCar", components=[
        {"type": "RigidBody", "kinematic": True, "gravity": False},
        {"type": "BoxCollider", "size": [1.8, 1.4, 4], "center": [0, 0.9, 0]},
        {"type": "pedistriansmovementscript", "speed": 6, "roatationspeed": 4}], children=[
        # Its wheels are drawn still: the mover slides the car along its path.
        modelled("Body", "traffic_car"),
        node("Models", children=[modelled(w, "traffic_car") for w, _, _ in WHEEL_CORNERS]),
    ])

def pedestrian():
    return node("Pedestrian", components=[
        {"type": "pedistriansmovementscript", "speed": 1.4, "roatationspeed": 5},
        # The legs and arms swing from how fast the worker walks (stride 1.4 m).
        {"type": "LegSwing", "legL": "./LegL", "legR": "./LegR", "armL": "./ArmL", "armR": "./ArmR", "stride": 1.4, "swing": 28},
        {"type": "BoxCollider", "size": [0.6, 1.8, 0.6], "center": [0, 0.9, 0]}], children=[
        # A worker in a hard hat and a hi-vis vest; the legs and arms hang from hips and
        # shoulders, each its own object, for LegSwing to turn.
        modelled("Figure", "pedestrian"), modelled("Helmet", "pedestrian"),
    ] + [modelled(n, "pedestrian") for n in ("LegL", "LegR", "ArmL", "ArmR")])

def joystick():
    # The joystick, its zone and the finger's point all lie on its camera's own plane, which
    # the camera cannot see: the looks stand in front of it (the knob nearer than the base),
    # each a disc facing the camera.
    look = lambda z, size, colour: node("Look", position=[0, 0, z], rotation=[90, 0, 0], components=[mesh("cylinder", size, colour)])
    return node("Joystick", components=[{"type": "TouchJoystick", "DragRadius": 1.5}], children=[
        node("Base", children=[look(2, [2.4, 0.05, 2.4], [1, 1, 1, 0.35])]),
        node("Stick", children=[look(1, [1, 0.1, 1], [1, 1, 1, 0.8])]),
    ])

# --- HUD pieces (canvas units: 1280 x 720, origin at the centre) ---------------------------
def text(name, s, pos, size=(600, 60), font=32, color=(1, 1, 1, 1)):
    return node(name, position=list(pos) + [0], components=[
        {"type": "Text", "text": s, "size": list(size), "fontSize": font, "color": list(color)}])

def button(name, label, pos, size=(240, 80), sprite="button"):
    # The instance wires onClick to the controller by an override. A picture button (no label)
    # is its picture alone.
    return node(name, position=list(pos) + [0], components=[
        {"type": "Image", "sprite": sprite, "size": list(size)},
        {"type": "Button", "size": list(size)}], children=[text("Label", label, (0, 0), size, 30)] if label else None)

def backed_text(name, s, pos, size, font):
    # A text on a dark backing of its own, so it reads over snow and fog as over dark ground.
    n = text(name, s, pos, size, font)
    n["components"].insert(0, {"type": "Image", "sprite": "panel", "size": list(size), "color": [0.05, 0.07, 0.1, 0.65]})
    return n

def panel(name, title, buttons, extra=(), size=(760, 480)):
    kids = [text("Title", title, (0, size[1] / 2 - 60), (700, 70), 44)] + list(extra)
    kids += [button(b, label, pos) for b, label, pos in buttons]
    return node(name, components=[{"type": "Image", "sprite": "panel", "size": list(size), "color": [0.1, 0.12, 0.16, 0.92]}],
                children=kids)

def touch_control(name, label, pos, size, sprite, control):
    # An on-screen control drawn like a button: the touch target, its picture and its label
    # (none where the picture says it all).
    control = dict(control, size=list(size))
    return node(name, position=list(pos) + [0], components=[{"type": "Image", "sprite": sprite, "size": list(size)}, control],
                children=[text("Label", label, (0, 0), size, 26)] if label else None)

# The driving controls, one row along the bottom edge, below the joysticks (centred at
# (+-450, -90), 135 units of drag reach), so they serve the truck and the driving excavator
# alike: steering on the left thumb, pedals and the hand brake on the right.
DRIVE_ROW_Y = -295
def drive_pad():
    axis = lambda a, v: {"type": "AxisButton", "axis": a, "value": v}
    return node("DrivePad", children=[
        touch_control("Left", None, (-580, DRIVE_ROW_Y), (110, 100), "icon_left", axis("Horizontal", -1)),
        touch_control("Right", None, (-460, DRIVE_ROW_Y), (110, 100), "icon_right", axis("Horizontal", 1)),
        touch_control("HandBrake", "Hand\nBrake", (310, DRIVE_ROW_Y), (130, 100), "icon_handbrake",
                      {"type": "KeyButton", "key": "LeftShift"}),
        touch_control("Brake", "Brake", (450, DRIVE_ROW_Y), (110, 100), "icon_brake", axis("Vertical", -1)),
        touch_control("Accelerate", "Go", (575, DRIVE_ROW_Y), (120, 100), "icon_pedal", axis("Vertical", 1)),
    ])

def truck_body_pad():
    # The dump body and the tailgate, a row above the pedals (the truck shows no joysticks).
    # A body control holds the hold key with its direction, as a keyboard player does.
    keys = lambda *ks: [{"type": "KeyButton", "key": TRUCK_KEYS[k]} for k in ks]
    def control(name, label, x, ks):
        n = touch_control(name, label, (x, DRIVE_ROW_Y + 120), (120, 90), "icon_body", keys(ks[0])[0])
        n["components"] += [dict(c, size=[120, 90]) for c in keys(*ks[1:])]
        return n
    return node("TruckBodyPad", children=[
        control("Tailgate", "Tailgate", 320, ("key_cover",)),
        control("BodyDown", "Body\nDown", 450, ("KeyAB_Ladle", "KeyFOR_Ladle")),
        control("BodyUp", "Body\nUp", 575, ("KeyAB_Ladle", "KeyBAK_Ladle")),
    ])

# ================================================================== pickups and props
GOLD = [1, 0.82, 0.1, 1]; CYAN = [0.35, 0.9, 1, 1]

def pickup(name, tag, face):
    # A trigger counted by its own tag, whose drawn child spins: turning the trigger itself would
    # move its box in the broadphase every frame. Instances float it a metre up, so the box
    # (0.2 m to 1.8 m) meets a vehicle's body but never the ground it stands over.
    return node(name, tag=tag, components=[{"type": "BoxCollider", "size": [1.6, 1.6, 1.6], "trigger": True},
                                           {"type": "coinstrigger"}],
                children=[node("Spin", components=[{"type": "coinrotation"}], children=[face])])

def coin():
    return pickup("Coin", "coin", node("Face", rotation=[90, 0, 0], components=[glb_nodes.renderer("coin")]))

def diamond():
    return pickup("Diamond", "diamond", node("Gem", rotation=[0, 45, 0], components=[glb_nodes.renderer("diamond")]))

def pickups(coins, diamonds=()):
    # Pickups at (x, z) ground points: coins first, then diamonds, all under one parent.
    at = lambda p: [p[0], 1, p[1]]
    return node("Pickups", children=[node("Coin%d" % k, prefab="content/prefabs/Coin.json", position=at(p)) for k, p in enumerate(coins)] +
                [node("Diamond%d" % k, prefab="content/prefabs/Diamond.json", position=at(p)) for k, p in enumerate(diamonds)])

def along(z0, z1, step=12, x=0):
    # Points down the middle of a straight drive from z0 towards z1 (z1 excluded), every `step` m.
    return [(x, z) for z in range(z0, z1, step if z1 > z0 else -step)]

def route_pickups(length):
    # Coins down the road's centre line, a diamond where the last coin would be; the zone at
    # the far end stays clear so a truck stopping in it has collected them all.
    points = along(12, length - 10)
    return pickups(points[:-1], points[-1:])

def guide_arrow(z):
    # A flat arrow on the road ahead of the truck, authored on the truck and left there by
    # arrowP when the level starts.
    return node("GuideArrow", position=[0, 0.05, z], components=[{"type": "arrowP"}, mesh("box", [0.6, 0.04, 3], GUIDE)], children=[
        node("Head%s" % n, position=[0.45 * sx, 0, 1.25], rotation=[0, 45 * sx, 0], components=[mesh("box", [0.5, 0.04, 1.4], GUIDE)])
        for n, sx in (("L", -1), ("R", 1))])

def police_lamps(pos):
    # Two lamps on a bar that take turns (PoliceLight), meshless lights with a bulb each.
    def lamp(name, x, color):
        return node(name, position=[x, 2.3, 0], components=[{"type": "Light", "kind": "point", "intensity": 1, "color": color, "range": 14},
                                                             mesh("sphere", [0.45, 0.45, 0.45], color)])
    return node("PoliceLamps", position=pos, components=[{"type": "PoliceLight", "Lights": ["./Red", "./Blue"]}], children=[
        node("Pole", position=[0, 1, 0], components=[mesh("cylinder", [0.15, 2, 0.15], DARK)]),
        node("Bar", position=[0, 2.05, 0], components=[mesh("box", [1.6, 0.1, 0.3], DARK)]),
        lamp("Red", -0.6, RED), lamp("Blue", 0.6, [0.15, 0.3, 1, 1])])

DECOR_SETS = [  # name, shape, size, colour: five of each, hidden; Dinohandlers shows some per visit
    ("Pines", "cylinder", [1.2, 6, 1.2], [0.1, 0.4, 0.15, 1]),
    ("Rocks", "sphere", [2.2, 1.3, 1.8], GREY),
    ("Stumps", "cylinder", [0.9, 0.6, 0.9], BROWN),
    ("Bushes", "sphere", [1.8, 1.2, 1.8], [0.2, 0.55, 0.2, 1]),
    ("Drifts", "sphere", [3, 0.8, 2], WHITE),
]
# The sets drawn by a model (standing on the ground) instead of their shape: model, scale.
DECOR_MODELS = {"Pines": ("tree", [0.9, 0.9, 0.9]), "Drifts": ("snow_pile", [1, 1, 0.83])}

def decor(z0):
    # Five rows of five behind the work area, well clear of the machines' reach.
    def piece(name, m, shape, size, color):
        if name in DECOR_MODELS:
            model, scale = DECOR_MODELS[name]
            return node("%s%d" % (name[:-1], m), active=False, position=[-16 + 8 * m, 0, 0], scale=scale,
                        components=[glb_nodes.renderer(model)])
        return node("%s%d" % (name[:-1], m), active=False, position=[-16 + 8 * m, size[1] / 2, 0], components=[mesh(shape, size, color)])
    rows = [node(name, position=[0, 0, z0 - 4 * k], children=[piece(name, m, *rest) for m in range(5)])
            for k, (name, *rest) in enumerate(DECOR_SETS)]
    sets = {"Set%d" % (k + 1): ["./%s/%s%d" % (name, name[:-1], m) for m in range(5)] for k, (name, *_) in enumerate(DECOR_SETS)}
    return node("Decor", components=[dict({"type": "Dinohandlers"}, **sets)], children=rows)

HUD_PREFABS = {
    "InPlayHud": node("InPlayHud", children=[
        node("TimeBox", position=[0, 320, 0], components=[{"type": "Image", "sprite": "panel", "size": [300, 70],
                                                           "color": [0, 0, 0, 0.5]}],
             children=[text("Time", "Time Left\n0", (0, 0), (300, 70), 28)]),
        button("Pause", None, (580, 300), (90, 90), "icon_pause"),
        button("Help", None, (470, 300), (90, 90), "icon_help"),
        # The second view's switch, left of Help and clear of the minimap below.
        button("View", None, (340, 300), (90, 90), "hud-camera"),
        node("CoinIcon", position=[-560, 320, 0], components=[{"type": "Image", "sprite": "coin", "size": [60, 60]}]),
        # The level's coins so far, on a backing under the coin they fly to.
        node("CoinCount", position=[-560, 268, 0], components=[{"type": "Image", "sprite": "panel", "size": [80, 36],
                                                                "color": [0, 0, 0, 0.5]}, {"type": "CoinCount", "Count": "./Count"}],
             children=[text("Count", "0", (0, 0), (80, 36), 24)]),
        # The picture a picked coin flies from, up to the icon; it spins while it shows.
        node("FlyingCoin", position=[0, 140, 0], components=[
            {"type": "Image", "sprite": "coin_spin_0", "size": [80, 80]},
            {"type": "gifplayer", "frames": ["coin_spin_%d" % k for k in range(4)], "framesPerSecond": 12}]),
    ], components=[{"type": "AudioSource", "clip": "coin_pickup", "playOnAwake": False},
                   {"type": "Coinsanimation", "animobject": "./FlyingCoin", "coinsicon": "./CoinIcon", "coinssounds": "."}]),
    "ObjectivePanel": panel("ObjectivePanel", "Objective", [("Start", "Start", (0, -170))],
                            [text("Objective", "", (0, 20), (700, 220), 30)]),
    "CompletePanel": panel("CompletePanel", "Level Complete", [("Next", "Next", (250, -170)), ("Restart", "Restart", (0, -170)),
                                                              ("MainMenu", "Menu", (-250, -170))],
                           [text("RewardLabel", "Reward", (-150, 95), (260, 50), 30), text("Reward", "0", (150, 95), (260, 50), 34),
                            text("BalanceLabel", "Coins", (-150, 40), (260, 50), 30), text("Balance", "0", (150, 40), (260, 50), 34),
                            node("Coin", position=[310, 40, 0], components=[{"type": "Image", "sprite": "coin", "size": [50, 50]}]),
                            # The operator's results (OperatorResults on the controller writes them).
                            text("Summary", "", (0, -20), (700, 40), 24, (0.8, 0.85, 0.9, 1)),
                            text("Score", "", (0, -72), (700, 44), 28, (1, 0.85, 0.4, 1))]),
    "FailPanel": panel("FailPanel", "Level Failed", [("Restart", "Restart", (130, -170)), ("MainMenu", "Menu", (-130, -170))],
                       [text("Why", "Try again!", (0, 20), (700, 100), 30)]),
    "PausePanel": panel("PausePanel", "Paused", [("Resume", "Resume", (-130, 40)), ("Recover", "Recover", (130, 40)), ("Restart", "Restart", (0, -60)),
                                                 ("MainMenu", "Menu", (0, -160))]),
    # The objective goes into "Help"; below it the desktop's keys (content/input/keyboard.json
    # for the joysticks).
    "HelpPanel": panel("HelpPanel", "Help", [("Continue", "Continue", (0, -170))], [
        text("Help", "", (0, 55), (700, 150), 30),
        text("Keys", "Keys: WASD or the arrows drive, I J K L work the left joystick,\n"
                     "the keypad's 8 4 6 2 the right joystick, Esc goes back", (0, -100), (720, 56), 20,
             (0.8, 0.85, 0.9, 1)),
        # What each stick works in the player's control pattern (the settings page sets it).
        dict(text("Pattern", "Arm controls (ISO): left stick swing / dipper, right stick bucket / boom", (0, -45), (720, 30), 20,
                  (1, 0.85, 0.4, 1)),
             components=[{"type": "Text", "text": "Arm controls (ISO): left stick swing / dipper, right stick bucket / boom",
                          "size": [720, 30], "fontSize": 20, "color": [1, 0.85, 0.4, 1]},
                         {"type": "ControlPatternText", "Label": ".", "Detailed": True}])]),
    "FillIndicator": node("FillIndicator", position=[0, 200, 0], components=[
        {"type": "Image", "sprite": "fillbar", "size": [420, 40], "color": [0.2, 0.9, 0.3, 1], "fillAmount": 0}]),
    "ProgressBar": node("ProgressBar", position=[0, 250, 0], components=[
        {"type": "Image", "sprite": "panel", "size": [460, 60], "color": [0, 0, 0, 0.5]}], children=[
        # The slider draws its own track and fill; a picture over it would show it full.
        node("Bar", components=[{"type": "Slider", "value": 0, "min": 0, "max": 1, "size": [420, 30]}])]),
    # The warning sign beside the count ("Collissions Left" and the number, two lines), in the
    # top row between the coin and the time, clear of the panels that open over play.
    "CollisionCounter": node("CollisionCounter", position=[-345, 318, 0], components=[
        {"type": "Image", "sprite": "panel", "size": [290, 70], "color": [0.05, 0.07, 0.1, 0.7]}], children=[
        node("Icon", position=[-110, 0, 0], components=[{"type": "Image", "sprite": "icon_collision", "size": [54, 54]}]),
        text("Count", "0/3", (30, 0), (210, 66), 24)]),
    "SkipButton": button("SkipButton", "Skip", (0, -300), (180, 70)),
    "DrivePad": drive_pad(),
    "TruckBodyPad": truck_body_pad(),
}

def on_click(op, arg=None):
    b = {"target": "/GameController", "script": "GameController", "op": op}
    if arg is not None: b["arg"] = arg
    return {"Button": {"onClick": [b]}}

# ================================================================== the gameplay scene
# The weather the dispatch shows: sounds, falling particles and a snow cover. Fog and the
# sky's colour are each level's own (LEVEL_FOG below), so nothing here hangs a sheet in front
# of the camera: Clouds, Fog and DarkSky keep their place in the list and draw nothing.
SNOW_COVER = [0.7, 0.73, 0.78, 1]  # below white, so the sun and shadows still shade it
def weather():  # A = 0, 1, 2; B = 3, 4, 5; C = 3 ... 8
    return [
        node("Rain", active=False, components=[
            {"type": "ParticleEffect", "kind": "rain", "rate": 2200, "area": [40, 16, 40], "fallSpeed": 14, "size": 0.03,
             "color": [0.72, 0.78, 0.88, 0.5]},
            {"type": "AudioSource", "clip": "rain", "loop": True}]),
        node("Clouds", active=False),
        node("Wind", active=False, components=[{"type": "AudioSource", "clip": "wind", "loop": True, "volume": 0.6}]),
        node("Snowfall", active=False, components=[
            {"type": "ParticleEffect", "kind": "snow", "rate": 150, "area": [50, 20, 50], "fallSpeed": 1.6, "size": 0.14,
             "color": [1, 1, 1, 0.9]}]),
        node("Fog", active=False),
        node("ColdLight", active=False, rotation=[40, 30, 0], components=[{"type": "Light", "kind": "directional", "intensity": 0.6,
                                                                         "color": [0.75, 0.85, 1, 1]}]),
        node("Blizzard", active=False, components=[{"type": "AudioSource", "clip": "blizzard", "loop": True}]),
        node("DarkSky", active=False),
        # The snow cover is each snowy level's ground itself (its terrain's "snow" layer): a
        # sheet here would cut through the hills. The slot stays, as the dispatch counts it.
        node("SnowDrifts", active=False),
    ]

OBJECTIVES = []  # filled from LEVELS below
TIMES = []

def controls():
    def rig(name, extra=()):
        # The joysticks' camera draws over every world camera (those go up to depth 3): one drawn
        # before a world camera that clears the window would be painted over.
        return node(name, active=False, components=[{"type": "Camera", "orthographic": True, "size": 4, "depth": 10,
                                                     "clear": "depth"}], children=[
            node("Primary", prefab="content/prefabs/Joystick.json", position=[-5, -1, 0]),
            node("Secondary", prefab="content/prefabs/Joystick.json", position=[5, -1, 0],
                 overrides={".": {"TouchJoystick": {"Anchor": "RightBottom", "Channels": "Secondary"}}})] + list(extra))
    return node("Controls", children=[
        rig("ExcavatorControls", [hud_piece("Drive", "DrivePad", components=[{"type": "Canvas"}])]),  # 0: the excavator after a hand-over
        rig("ArmControls"),                    # 1: the excavator's arm
        node("LogControls", active=False, children=[  # 2: shown with set 1 on the log levels
            node("Hint", components=[{"type": "Canvas"}], children=[
                backed_text("Text", "Lower the bucket onto a log, then swing to the truck", (0, -230), (560, 70), 24)])]),
        node("TruckControls", active=False, components=[{"type": "Canvas"}], children=[  # 3: truck driving
            hud_piece("Drive", "DrivePad"), hud_piece("Body", "TruckBodyPad")]),
    ])

def hud_piece(name, prefab, overrides=None, **kw):
    return node(name, prefab="content/prefabs/hud/%s.json" % prefab, overrides=overrides, **kw)

# ================================================================== the ground and its rise
# The site is the flat ground, SITE m square around the origin. Beyond each edge the ground
# rises instead of ending: a machine driven off the site climbs until gravity turns it back.
# The wheels ride the rise and the body never touches it, so the route levels' collision
# counter (which counts every contact of the truck's body) does not see it.
SITE = 600
GROUND_COLOUR = [0.42, 0.5, 0.3, 1]
# The ground's material: the renderer lays a pattern of squares and grain over its colour, so
# flat ground shows distance and motion.
GROUND_MATERIAL = {"ground": {"color": [1, 1, 1, 1], "keywords": ["_DETAIL"]}}
# The rise's profile: a bend of RISE_RADIUS m in RISE_STEP degree slabs up to RISE_STEEPEST
# degrees (gentle enough that the body never bottoms out at speed), then a straight climb at
# that angle. A machine at full throttle from the centre (about 33 m/s at the edge) turns back
# at most four fifths of the way up. The machines have no top speed, so a longer run (from a
# far edge or corner) can reach the wall at the top, which holds it; that touch is a collision.
RISE_RADIUS, RISE_STEP, RISE_STEEPEST, RISE_CLIMB = 120, 1, 35, 140
RISE_SLAB, RISE_WALL = 4, 40  # slab thickness; wall height

def ground_rise():
    # One side, rising toward +z from the site's edge at the origin; the instance turns it to
    # its side. Each slab's top face is one stretch of the profile; slabs overlap their
    # neighbours a little, and since the profile only steepens, each overlap lies under the
    # next slab's face. They run past the site's width so the sides meet in the corners.
    width = SITE + 2 * (RISE_RADIUS + RISE_CLIMB + RISE_SLAB)
    slabs, z, y = [], 0.0, 0.0
    def slab(name, angle, length, thickness=RISE_SLAB):
        nonlocal z, y
        a = math.radians(angle)
        top = (z + math.cos(a) * length / 2, y + math.sin(a) * length / 2)
        centre = (top[0] + math.sin(a) * thickness / 2, top[1] - math.cos(a) * thickness / 2)
        slabs.append(node(name, position=[0, round(centre[1], 4), round(centre[0], 4)], rotation=[-angle, 0, 0], components=[
            mesh("box", [width, thickness, length + 1], GROUND_COLOUR, material="ground"),
            {"type": "BoxCollider", "size": [width, thickness, length + 1]}]))
        z, y = z + math.cos(a) * length, y + math.sin(a) * length
    bend = RISE_RADIUS * math.radians(RISE_STEP)
    for k in range(round(RISE_STEEPEST / RISE_STEP)):
        slab("Bend%d" % k, (k + 0.5) * RISE_STEP, bend)
    slab("Climb", RISE_STEEPEST, RISE_CLIMB)
    slab("Wall", 90, RISE_WALL, 2)
    return node("GroundRise", children=slabs)

def ground():
    # Each level brings its own ground (level_terrain below); /Ground only marks the site's
    # extent and its base height for Recovery, so its box holds nothing up and draws nothing.
    half = SITE / 2
    sides = [("North", [0, 0, half], 0), ("East", [half, 0, 0], 90), ("South", [0, 0, -half], 180), ("West", [-half, 0, 0], 270)]
    return [node("Ground", position=[0, -0.5, 0], components=[{"type": "BoxCollider", "enabled": False, "size": [SITE, 1, SITE]}]),
            node("GroundRise", children=[node(name, prefab="content/prefabs/GroundRise.json", position=p, rotation=[0, yaw, 0])
                                         for name, p, yaw in sides])]

# The pause panel's Recover: the driven machine back upright where it last stood on the
# site, then resumed. Its key is one no control, pad button or arm key uses.
RECOVERY = {"type": "Recovery", "Site": "/Ground", "RecoverButton": "/HUD/Paused/Recover", "Key": "U", "MaxTilt": 30}
RECOVER_CLICK = {"Button": {"onClick": [{"target": "/GameController", "script": "Recovery", "op": "Recover"}]}}

# The HUD's View button and its key: the driven machine's second view, or the level's camera
# again. The key is one no control, pad button or arm key uses.
# The completion panel's time, collisions, pickups and operator score, with the level's bests.
RESULTS = {"type": "OperatorResults", "CompletePanel": "/HUD/Complete", "Summary": "/HUD/Complete/Summary",
           "Score": "/HUD/Complete/Score"}
VIEW_SWITCH = {"type": "ViewSwitch", "ViewButton": "/HUD/InPlay/View", "Key": "Tab", "ViewName": "SecondView"}
VIEW_CLICK = {"Button": {"onClick": [{"target": "/GameController", "script": "ViewSwitch", "op": "Toggle"}]}}

def gameplay():
    levels = [node("Level%d" % i, prefab="content/prefabs/levels/Level%02d.json" % i, active=False,
                   overrides=LEVEL_WIRING.get(LEVELS[i]["script"], lambda i: None)(i)) for i in range(20)]
    controller = {
        "type": "GameController",
        "Levels": ["/Levels/Level%d" % i for i in range(20)],
        "Controls": ["/Controls/ExcavatorControls", "/Controls/ArmControls", "/Controls/LogControls", "/Controls/TruckControls"],
        "Controlexaswitch": "/HUD/ControlSwitch",
        "Panels": ["/HUD/InPlay", "/HUD/Complete", "/HUD/Failed", "/HUD/Paused", "/HUD/Objective", "/HUD/Help"],
        "Loadedpanels": [None] * 8,
        "ChaseCamera": "/ChaseCamera",
        "Map": "/HUD/Map",
        "Leveltime": [l["time"] for l in LEVELS],
        "Loading": "/HUD/Loading",
        "Previouscontrols": "/HUD/ControlSwitch",
        "Controlexaswitchbtn": "/HUD/ControlSwitchButton",
        "Controlexaswitchimg": ["icon_joystick", "icon_wheel"],  # hidden, shown
        "Progressbarpanel": "/HUD/Progress",
        "Skipbtn": "/HUD/Skip",
        "Weather": ["/Weather/" + w["name"] for w in weather()],
        "Progressbar": "/HUD/Progress/Bar",
        "Objectivelevels": [l["objective"] for l in LEVELS],
        "Objectivetxt": "/HUD/Objective/Objective",
        "Helptxt": "/HUD/Help/Help",
        "TimeTxt": "/HUD/InPlay/TimeBox/Time",
        "Collissionbar": "/HUD/Collisions",
        "Collissiontxt": "/HUD/Collisions/Count",
        "Cashtext": ["/HUD/Complete/Reward", "/HUD/Complete/Balance"],
    }
    hud = node("HUD", components=[{"type": "Canvas", "referenceSize": [1280, 720]}], children=[
        hud_piece("InPlay", "InPlayHud", {"Pause": on_click("Pause"), "Help": on_click("Help"), "View": VIEW_CLICK}, active=False),
        hud_piece("Complete", "CompletePanel", {"Next": on_click("Next"), "Restart": on_click("Restart"),
                                                "MainMenu": on_click("MainMenu")}, active=False),
        hud_piece("Failed", "FailPanel", {"Restart": on_click("Restart"), "MainMenu": on_click("MainMenu")}, active=False),
        hud_piece("Paused", "PausePanel", {"Resume": on_click("Resume"), "Recover": RECOVER_CLICK, "Restart": on_click("Restart"),
                                           "MainMenu": on_click("MainMenu")}, active=False),
        hud_piece("Objective", "ObjectivePanel", {"Start": on_click("StartGame")}, active=False),
        hud_piece("Help", "HelpPanel", {"Continue": on_click("Helpcontinue")}, active=False),
        hud_piece("Loading", "FillIndicator", active=False),
        hud_piece("Progress", "ProgressBar", active=False),
        hud_piece("Collisions", "CollisionCounter", active=False),
        hud_piece("Skip", "SkipButton", {".": on_click("Skipanim")}, active=False),
        node("ControlSwitch", active=False),
        # Above the left joystick; it starts on the "controls shown" face (the toggle's picture 1).
        button("ControlSwitchButton", None, (-570, 100), (100, 100), "icon_wheel"),
        # Below the pause and help buttons, above the right joystick's reach.
        node("Map", position=[530, 150, 0], components=[{"type": "Image", "sprite": "minimap_frame", "size": [180, 180]},
                                                         {"type": "Minimap", "camera": "/MapCamera", "height": 80, "range": 60}]),
    ])
    hud["children"][11]["components"][1]["onClick"] = [{"target": "/GameController", "script": "GameController", "op": "DrivingControls"}]
    objects = [
        node("GameController", components=[controller, RECOVERY, VIEW_SWITCH, RESULTS]),
        node("Ads", persistent=True, components=[{"type": "AdsManager"}]),
        node("Sun", rotation=[50, -30, 0], components=[{"type": "Light", "kind": "directional", "intensity": 1.1}]),
        # The view before play starts (behind the objective panel): the levels start their
        # truck at the origin, so it looks at that spot from close behind and to the right.
        node("Main Camera", position=[5, 5, -11], rotation=[17.5, 335.6, 0], components=[{"type": "Camera", "fov": 60}]),
        node("ChaseCamera", active=False, components=[{"type": "Camera", "fov": 60, "depth": 1},
                                                      {"type": "ChaseCamera", "distance": 8, "height": 4, "lookHeight": 1.5,
                                                       "followSpeed": 12}]),
        node("MapCamera", position=[0, 80, 0], rotation=[90, 0, 0], components=[{"type": "Camera", "orthographic": True, "size": 60,
                                                                               "depth": 3}]),
    ] + ground() + [
        node("VictoryShow", components=[{"type": "VictoryShow", "victory": "/Victory", "pos": "/VictorySpot"}]),
        node("Victory", active=False, components=[mesh("sphere", [3, 3, 3], [1, 0.85, 0.1, 0.8]),
                                                  {"type": "AudioSource", "clip": "victory", "playOnAwake": True}]),
        node("VictorySpot", position=[0, 4, 0]),
        node("Weather", children=weather()),
        controls(),
        hud,
        node("Levels", children=levels),
        node("Music", components=[{"type": "AudioSource", "clip": "play-music", "loop": True, "volume": 0.5}]),
    ]
    return {"format": 1, "name": "Gameplay", "materials": GROUND_MATERIAL, "objects": objects}

# The level scripts' references to the scene around them, set on each instance.
LEVEL_WIRING = {
    s: (lambda i, s=s: {".": {s: {"Loading": "/HUD/Loading"}}})
    for s in ("LevelManager1", "LevelManager3", "LevelManager4", "LevelManager6")
}

# ================================================================== the twenty levels
LEVELS = [
    {"script": "LevelManager1", "time": 150, "objective": "Drive the truck into the green zone and hold it there, then bring the excavator to its zone"},
    {"script": "LevelManager2", "time": 180, "objective": "Load three buckets of snow into the truck"},
    {"script": "LevelManager3", "time": 120, "objective": "Drive the truck to the marked depot"},
    {"script": "LevelManager3", "time": 120, "objective": "Drive the truck through the storm to the marked depot"},
    {"script": "LevelManager4", "time": 150, "objective": "Reach the crash site with the truck, then move the excavator to its zone"},
    {"script": "LevelManager5", "time": 200, "objective": "Load three logs onto the truck"},
    {"script": "LevelManager6", "time": 100, "objective": "Deliver the truck to the green zone"},
    {"script": "LevelManager7", "time": 240, "objective": "Drive the excavator to the site, then load three buckets of snow"},
    {"script": "LevelManager4", "time": 150, "objective": "Clear the road: truck to its zone, then the excavator to the crash"},
    {"script": "LevelManager5", "time": 180, "objective": "Load three logs onto the truck in the snow"},
    {"script": "LevelManager6", "time": 100, "objective": "Deliver the truck to the green zone in the storm"},
    {"script": "LevelManager3", "time": 110, "objective": "Drive the truck to the far depot"},
    {"script": "LevelManager4", "time": 140, "objective": "Truck to its zone, then the excavator to the blocked road"},
    {"script": "LevelManager5", "time": 170, "objective": "Load three logs before the blizzard"},
    {"script": "LevelManager6", "time": 90, "objective": "Deliver the truck across the frozen yard"},
    {"script": "LevelManager3", "time": 100, "objective": "Drive the truck to the mountain depot"},
    {"script": "LevelManager7", "time": 220, "objective": "Drive the excavator to the snowed-in site, then load three buckets of snow"},
    {"script": "LevelManager4", "time": 130, "objective": "Truck to its zone, then the excavator to the landslide"},
    {"script": "LevelManager5", "time": 160, "objective": "Load three logs in the storm"},
    {"script": "LevelManager6", "time": 80, "objective": "Final run: deliver the truck to the green zone"},
]

def zone(name, script, pos, size=(8, 4, 8), active=None, tag=None):
    return node(name, active=active, tag=tag, position=pos, components=[
        {"type": "BoxCollider", "size": list(size), "center": [0, size[1] / 2, 0], "trigger": True},
        mesh("box", list(size), GREEN), {"type": script}])

def marker_obj(name, pos, icon="marker_target", active=None, children=None):
    return node(name, active=active, position=pos, children=children, components=[
        {"type": "MinimapMarker", "enabled": False, "icon": icon, "color": [0.2, 0.9, 0.3, 1]}])

def cone(name, pos):
    return node(name, position=pos, components=[glb_nodes.renderer("cone"),
                                                {"type": "MinimapMarker", "enabled": False, "icon": "marker_cone"}])

def intro_cams(pos):
    return node("StartCams", active=False, children=[node("IntroCam", tag="Startcamera", position=pos, rotation=[25, 200, 0],
                                                          components=[{"type": "Camera", "fov": 50, "depth": 2}])])

def truck(pos, rot=0, active=None, name="Truck"):
    return node(name, prefab="content/prefabs/DumpTruck.json", position=pos, rotation=[0, rot, 0], active=active)

def excavator_at(pos, rot=0, active=None, overrides=None, drives=False, name="Excavator"):
    if drives: overrides = dict(overrides or {}, **{".": {"RigidBody": {"kinematic": False}}})
    return node(name, prefab="content/prefabs/Excavator.json", position=pos, rotation=[0, rot, 0], active=active,
                overrides=overrides)

def guide_path(name, points):
    return node(name, components=[{"type": "Gizmopathscript"}],
                children=[node("P%d" % i, position=p) for i, p in enumerate(points)])

def walkers(path, count, z0):
    return [node("Worker%d" % i, prefab="content/prefabs/Pedestrian.json", position=[-6 + 3 * i, 0, z0],
                 overrides={".": {"pedistriansmovementscript": {"Pathtofollow": path}}}) for i in range(count)]

def lm1(i, spread):
    d = 30 + spread
    return node("Level%02d" % i, components=[{
        "type": "LevelManager1", "StartCameras": "./StartCams", "EndCamera": "./EndCam",
        "LevelTrucks": ["./Truck", "./Excavator"], "LevelsSnow": "./Snow", "Cones": "./Cones",
        "Reachpos": ["./TruckZone", "./ExaZone"], "Exacamera": "./ExaCamera"}], children=[
        node("Stage"),
        node("ObjectiveProps", active=False, children=[node("Arrow", position=[0, 3, 12], components=[mesh("box", [0.6, 0.6, 3], GREEN)])]),
        intro_cams([10, 8, d + 10]), node("EndCam", active=False, components=[{"type": "Camera", "depth": 2}]),
        truck([0, 0, 0], active=False),
        excavator_at([12, 0, d - 10], drives=True),
        node("Snow", children=[node("Effect", active=False, components=[mesh("box", [40, 0.05, 40], [1, 1, 1, 0.3])])]),
        node("Cones", active=False, children=[cone("C%d" % k, [-4 if k % 2 else 4, 0, 8 * (k + 1)]) for k in range(3)]),
        zone("TruckZone", "TriggerScript1", [0, 0, d]),
        zone("ExaZone", "TriggerScript1", [12, 0, d + 6], active=False),
        follow_cam([12, 5, d - 20], "../Excavator"),
        # The intro's dust blows as fine brown flakes, not a sheet across the view.
        node("Dust Storm", components=[{"type": "ParticleEffect", "kind": "snow", "rate": 400, "area": [40, 12, 40],
                                        "fallSpeed": 3, "size": 0.06, "color": [0.72, 0.6, 0.42, 0.8]}]),
    ] + sidewalk(d) + [pickups(along(10, d - 6, 10), [(12, d - 5.5)])])

# The excavator's own camera at a loading site: back and to the left of the machine, looking
# across it, so the pile, the bucket's whole swing and the truck's bed stay in view together.
WORK_CAM = {"Cam": {"position": [-3, 9, -9], "rotation": [29, 28, 0], "Camera": {"enabled": True}}}

# The excavator's own camera switched on, behind the machine as the prefab places it.
OWN_CAM = {"Cam": {"Camera": {"enabled": True}}}

def follow_cam(pos, target):
    # A level's excavator camera that follows the machine it is shown for, from behind.
    return node("ExaCamera", active=False, position=pos, components=[
        {"type": "Camera", "depth": 1.5}, {"type": "ChaseCamera", "target": target, "distance": 10, "height": 5}])

def lm2(i):
    return node("Level%02d" % i, components=[{"type": "LevelManager2", "ExaSound": "./ExaSound"}],
                children=snow_site(i) + [node("ExaSound", components=[{"type": "AudioSource", "clip": "excavator_engine", "loop": True}])])

def snow_site(i, prefix="", volume="TriggerScript2"):
    # The excavator faces +z; the pile is ahead of it, the truck to its right under the bucket's
    # swing. The snow volume's script sits on the excavator, whose bucket trigger reports to it.
    exa = excavator_at([0, 0, 0], overrides=WORK_CAM)
    exa["components"] = [{"type": volume, "Snowmesh": "./Cab/Boom/Dipper/Bucket/BucketSnow", "Snowtrans": "../Truck/Bed/Load",
                          "Snowfountain": "../Fountain", "snowstorm": "../SnowStorm"}]
    exa["components"].append(dig_bucket())
    return [
        exa,
        dig_site(),
        bed_heap(),
        node("Pile", position=[0, 0, 7.2], children=[
            node("S%d" % k, tag="Snowparticles", active=(k == 0), components=[
                {"type": "BoxCollider", "size": [3, 1.6, 2.4], "center": [0, 0.8, 0]}],
                 children=[look("snow_pile", scale=[1, 1 - 0.19 * k, 1])]) for k in range(3)]),
        node("Truck", prefab="content/prefabs/DumpTruck.json", position=[7.5, 0, 0], rotation=[0, 0, 0],
             overrides={".": {"RigidBody": {"kinematic": True}}}),
        node("Dropper", tag="snowthrow", position=[7.5, 3.2, 0], components=[
            {"type": "BoxCollider", "size": [2.4, 1.4, 4.4]}]),
        node("Fountain", active=False, position=[7.5, 3, 0], components=[mesh("sphere", [2, 1, 2], [1, 1, 1, 0.5])]),
        node("SnowStorm", active=False, components=[mesh("box", [30, 0.05, 30], [1, 1, 1, 0.25]),
                                                    {"type": "AudioSource", "clip": "snow_dump"}]),
    ]

# The ground under the pile is diggable: a fine terrain of its own (the level's 2 m grid is too
# coarse to dig), a soil mound where the pile stands, a hair above the level's ground so the
# two never flicker where both are flat. The bucket's teeth cut it; what the bucket carries
# heaps up on the truck's body (BedHeap) or, dumped elsewhere, on the mound as a pile. Its
# DigSound is where the bucket's bite and a dump onto the ground are heard.
DIG_SPACING, DIG_MOUND = 0.5, 0.8
def dig_site():
    return node("DigSite", position=[0, 0.02, 7.2], components=[
        {"type": "Terrain", "size": [7, 6], "spacing": DIG_SPACING, "tileCells": 8, "layer": "dirt",
         "flats": [{"center": [0, 0], "size": [3, 2.4], "height": DIG_MOUND, "blend": 1.5, "layer": "snow"}]},
        {"type": "TerrainCollider"},
        {"type": "DiggableGround", "soilDepth": DIG_MOUND, "material": "snow", "reposeDegrees": 34}],
        children=[node("DigSound", components=[{"type": "AudioSource", "playOnAwake": False}])])

def dig_bucket():
    # On the excavator's root (the prefab's bucket is shared by every level); the snow the
    # bucket shows is its load, hidden by the snow cycle's drop into the truck. That drop comes
    # as the bucket meets the drop volume, which can be over the cab, so the truck's whole
    # length counts as the bed.
    bucket = "./Cab/Boom/Dipper/Bucket"
    return {"type": "BucketDigging", "Ground": "../DigSite", "Bucket": bucket, "teeth": [0, -0.4, 0.5], "teethWidth": 1.2,
            "capacity": 0.8, "Load": bucket + "/BucketSnow", "Bed": "../Truck/Bed", "bedCenter": [0, 1.2, 2],
            "bedSize": [4.4, 9], "BedHeap": "../BedHeap", "fullHeap": 1.2,
            "Sound": "../DigSite/DigSound", "hitClip": "bucket_hit", "dumpClip": "dirt_dump"}

def bed_heap():
    # Moved onto the truck's body when the level starts; grows upward from the body's floor.
    return node("BedHeap", active=False, children=[
        node("Mound", position=[0, 0.4, 0], components=[mesh("sphere", [1.8, 0.8, 3.2], [0.93, 0.94, 0.97, 1])])])

def reach_marker(pos):
    return marker_obj("Reach position truck", pos, children=[node("Flag", position=[0, 3, 0], components=[mesh("box", [0.3, 6, 0.3], GREEN)])])

PAINT = [0.92, 0.92, 0.86, 1]
def road(length, width=10):
    # From the start past the depot at `length`, with 10 m beyond either end.
    return road_strip(length / 2, length + 20, width)

def road_strip(z, run, width=10):
    # Asphalt centred at z, `run` m long, with a dashed centre line and solid edge lines, their
    # tops a centimetre over the road's so they never flicker into it.
    line = lambda name, x, z, long: node(name, position=[x, 0.015, z], components=[mesh("box", [0.18, 0.012, long], PAINT)])
    dashes = [line("Dash%d" % k, 0, round(-run / 2 + 3 + 9 * k, 2), 3) for k in range(int(run // 9))]
    edges = [line("Edge" + side, sx * (width / 2 - 0.35), 0, run) for side, sx in (("L", -1), ("R", 1))]
    return node("Road", position=[0, 0.01, z], components=[mesh("box", [width, 0.02, run], [0.3, 0.3, 0.32, 1])],
                children=dashes + edges)

def obstacles(length, count, seed):
    out = []
    for k in range(count):
        side = -1 if (k + seed) % 2 else 1
        out.append(node("Barrier%d" % k, position=[side * 7, 0, 20 + k * (length - 30) / max(count, 1)], components=[
            {"type": "BoxCollider", "size": [3, 1.2, 1], "center": [0, 0.6, 0]}, glb_nodes.renderer("barrier")]))
    return out

def route_truck():
    # The route levels count the truck's collisions; the third loses the level.
    t = truck([0, 0, 0])
    t["components"] = [{"type": "VehicleCollision"}]
    t["children"] = [guide_arrow(7)]
    return t

def sidewalk(length):
    # Workers walking the left verge, well off the road.
    return [guide_path("Sidewalk", [[-13, 0, 10], [-13, 0, length], [-15, 0, length], [-15, 0, 10]])] + \
           [node("Worker%d" % k, prefab="content/prefabs/Pedestrian.json", position=[-13, 0, 12 + 15 * k],
                 overrides={".": {"pedistriansmovementscript": {"Pathtofollow": "/Sidewalk"}}}) for k in range(2)]

def lm3(i, length):
    t = route_truck()
    t["overrides"] = {"Bed/Load/Stage%d" % k: {"active": True} for k in range(3)}
    return node("Level%02d" % i, components=[{"type": "LevelManager3", "LevelTrucks": ["./Truck/Bed/Load", "./Delivered"]}],
                children=[road(length), t, node("Delivered", active=False, position=[0, 0, length + 6], children=[
                    node("Pallets", components=[mesh("box", [4, 1, 2], BROWN)])]),
                    zone("Zone", "TriggerScript3", [0, 0, length]), reach_marker([0, 0, length])] + obstacles(length, 3 + i % 4, i)
                + sidewalk(length) + [route_pickups(length)])

def lm6(i, length):
    return node("Level%02d" % i, components=[{"type": "LevelManager6", "LevelTrucks": ["./Truck"]}],
                children=[road(length), route_truck(), zone("Zone", "TriggerScript6", [0, 0, length]),
                          reach_marker([0, 0, length])] + obstacles(length, 2 + i % 5, i) + sidewalk(length) + [route_pickups(length)])

def lm4(i, spread):
    d = 40 + spread
    ref = "/Route"  # prefab-root path: the level's own guide path
    return node("Level%02d" % i, components=[{
        "type": "LevelManager4", "StartCameras": "./StartCams", "EndCamera": "./EndCam",
        "LevelTrucks": ["./Truck", "./Excavator", "./WorkSpot"], "Cones": "./Cones",
        "Reachpos": ["./TruckZone", "./ExaZone"], "ExaCamera": "./ExaCamera", "Cranes": ["./CraneUp", "./CraneDown"],
        "audiosource": "./Sound", "Crash": "crash"}], children=[
        node("Traffic", children=[node("Car%d" % k, prefab="content/prefabs/TrafficCar.json", position=[-3 + 6 * k, 0, d + 20],
                                       overrides={".": {"pedistriansmovementscript": {"Pathtofollow": ref}}}) for k in range(2)]),
        node("ObjectiveProps", active=False, children=[node("Arrow", position=[0, 3, 12], components=[mesh("box", [0.6, 0.6, 3], GREEN)])]),
        intro_cams([12, 9, d + 12]), node("EndCam", active=False, components=[{"type": "Camera", "depth": 2}]),
        truck([0, 0, 0], active=False),
        excavator_at([30, 0, 0], active=False, drives=True),
        node("WorkSpot", position=[-12, 0, d + 4]),
        node("Cones", active=False, children=[cone("C%d" % k, [-4 if k % 2 else 4, 0, 10 * (k + 1)]) for k in range(3)]),
        zone("TruckZone", "TriggerScript4", [0, 0, d]),
        zone("ExaZone", "TriggerScript4", [-12, 0, d + 14], active=False),
        follow_cam([-12, 5, d - 6], "../Excavator"),
        node("CraneUp", position=[8, 0, d + 24], components=[mesh("box", [1, 12, 1], YELLOW)]),
        node("CraneDown", active=False, position=[8, 0.5, d + 24], rotation=[0, 0, 80], components=[mesh("box", [1, 12, 1], YELLOW)]),
        node("Sound", components=[{"type": "AudioSource", "playOnAwake": False}]),
        guide_path("Route", [[-20, 0, d + 20], [20, 0, d + 20], [20, 0, d + 40], [-20, 0, d + 40]]),
    ] + walkers("/Route", 2, d + 30) + [pickups(along(10, d - 6, 10), [(-12, d + 9)])]
      + ([police_lamps([7, 0, d + 6])] if i in CRASH_SITES else []))

CRASH_SITES = (4, 8)  # the LevelManager4 levels whose objective is a crash

def lm5(i):
    exa = node("Excavator", prefab="content/prefabs/ExcavatorLogGrab.json", overrides=dict(WORK_CAM, **{
        "Cab/Boom/Dipper/Bucket/Scoop": {"TriggerScript5": {"Woodintruck": ["/TruckLogs/W0", "/TruckLogs/W1", "/TruckLogs/W2"]}}}))
    t = truck([7.5, 0, 0])
    t["overrides"] = {".": {"RigidBody": {"kinematic": True}}}
    t["children"] = []
    return node("Level%02d" % i, components=[
        {"type": "LevelManager5", "Exasound": "./ExaSound", "Dropwoodsound": "log_drop"},
        {"type": "AudioSource", "playOnAwake": False}], children=[
        node("ExaSound", components=[{"type": "AudioSource", "clip": "excavator_engine", "loop": True}]),
        exa,
        node("LogPile", position=[0, 0, 7.2], children=[
            node("Log%d" % k, tag="woodpieces", position=[0, 0.3 + 0.5 * k, 0], rotation=[0, 90, 0], components=[
                {"type": "BoxCollider", "size": [2.4, 0.5, 0.5]}, glb_nodes.renderer("log")]) for k in range(4)]),
        t,
        # The delivered logs lie along the truck's body.
        node("TruckLogs", position=[7.5, 2.6, 0], children=[node("W%d" % k, active=False, position=[0, 0.4 * k, 0], rotation=[0, 90, 0],
                                                                scale=[1.5, 1, 1], components=[glb_nodes.renderer("log")]) for k in range(3)]),
        node("Truckbed", position=[7.5, 2.8, 0], components=[
            {"type": "BoxCollider", "size": [2.4, 1.2, 4], "trigger": True},
            {"type": "TriggerScript5", "Woodintruck": ["../TruckLogs/W0", "../TruckLogs/W1", "../TruckLogs/W2"],
             "woodonroad": "../Excavator/Cab/Boom/Dipper/Bucket/Mylog"}]),
    ] + ([decor(-14)] if i == 5 else []))

def lm7(i):
    return node("Level%02d" % i, components=[{
        "type": "LevelManager7", "Part1": "./Part1", "Part2": "./Part2", "leveltrucks": ["./Driver", "./LoaderStart"],
        "ExaSound": "./ExaSound", "StartCameras": "./StartCams", "Cones": "./Cones", "Storm": "./Storm",
        "Reachpos": ["./Site"]}], children=[
        node("Part1", active=False, children=[road_strip(-40, 50)]),
        node("Part2", active=False, children=snow_site(i, volume="TriggerScript7")),
        excavator_at([0, 0, -10], active=False, drives=True, name="Driver", overrides=OWN_CAM), node("LoaderStart", position=[0, 0, -60]),
        node("SiteVolume", position=[0, 0, -20], components=[
            {"type": "BoxCollider", "size": [8, 4, 6], "center": [0, 2, 0], "trigger": True}, mesh("box", [8, 4, 6], GREEN),
            {"type": "TriggerScript7", "Snowmesh": "../Part2/Excavator/Cab/Boom/Dipper/Bucket/BucketSnow",
             "Snowtrans": "../Part2/Truck/Bed/Load", "Snowfountain": "../Part2/Fountain", "snowstorm": "../Part2/SnowStorm"}]),
        node("ExaSound", components=[{"type": "AudioSource", "clip": "excavator_engine", "loop": True}]),
        intro_cams([10, 10, 20]),
        node("Cones", active=False, children=[cone("C%d" % k, [6, 0, -50 + 10 * k]) for k in range(3)]),
        node("Storm", components=[{"type": "ParticleEffect", "kind": "snow", "rate": 600, "area": [50, 20, 50], "fallSpeed": 4,
                                   "size": 0.12, "color": [1, 1, 1, 0.9]},
                                  {"type": "AudioSource", "clip": "blizzard", "loop": True}]),
        marker_obj("Site", [0, 0, -20]),
        pickups(along(-48, -36, 10), along(-28, -26)),
    ])

# Each level's distance fog (its root's Fog: colour, also the sky, and density per metre), by
# the weather group its dispatch row shows; levels without weather keep the scene's default.
# By level: the group its dispatch row shows, None for none.
LEVEL_WEATHER = ["A", None, "B", "C", None, "B", "A", "A", "B"] + ["C"] * 7 + ["A", "C", "C", "C"]
LEVEL_FOG = {
    "A": {"color": [0.5, 0.54, 0.6, 1], "density": 0.006},   # rain under low cloud
    "B": {"color": [0.72, 0.76, 0.82, 1], "density": 0.011},  # snowfall in mist
    "C": {"color": [0.5, 0.53, 0.6, 1], "density": 0.014},   # blizzard under a dark sky
}

# ================================================================== each level's terrain
# The site's ground: gentle hills rising from the plain at y = 0, levelled wherever the level
# plays (everything its content stands on or drives through, with a margin) and blending back
# over TERRAIN_BLEND m; its border falls to 0 to meet the rise past the edge. Roads are
# painted asphalt, zones and work sites gravel or dirt, the rest grass, or snow in the snowy
# levels. The engine generates the heights from these numbers (the Terrain component), the
# same on every run.
TERRAIN_SPACING, TERRAIN_RELIEF, TERRAIN_FEATURE = 2, 14, 120
TERRAIN_MARGIN, TERRAIN_BLEND, TERRAIN_EDGE = 10, 30, 40
SNOWY = ("B", "C")

def content_extent(n, at=(0.0, 0.0), out=None):
    # The level's content in x and z: each object's place, widened by its mesh or box and, for
    # a prefab instance (a machine), by its reach. Turns are ignored; a margin covers them.
    out = out if out is not None else []
    p = n.get("position", [0, 0, 0])
    x, z = at[0] + p[0], at[1] + p[2]
    half = [0.0, 0.0]
    for c in n.get("components", []):
        size = c.get("size") if c.get("type") in ("MeshRenderer", "BoxCollider") else None
        if isinstance(size, list) and len(size) == 3:
            half = [max(half[0], size[0] / 2), max(half[1], size[2] / 2)]
    if "prefab" in n: half = [max(half[0], 4.0), max(half[1], 5.0)]
    out.append((x - half[0], z - half[1], x + half[0], z + half[1]))
    for child in n.get("children", []): content_extent(child, (x, z), out)
    return out

def flat(center, size, layer=None, blend=TERRAIN_BLEND):
    f = {"center": [round(center[0], 3), round(center[1], 3)], "size": [round(size[0], 3), round(size[1], 3)], "blend": blend}
    if layer: f["layer"] = layer
    return f

def painted(n, at=(0.0, 0.0), out=None):
    # Flats that only paint: asphalt under the roads, gravel under the zones.
    out = out if out is not None else []
    p = n.get("position", [0, 0, 0])
    x, z = at[0] + p[0], at[1] + p[2]
    kinds = {c.get("type") for c in n.get("components", [])}
    meshes = [c for c in n.get("components", []) if c.get("type") == "MeshRenderer"]
    if n["name"] == "Road" and meshes:
        s = meshes[0]["size"]
        out.append(flat((x, z), (s[0] + 2, s[2]), "asphalt", 2))
    elif any(k.startswith("TriggerScript") for k in kinds) and meshes:
        s = meshes[0]["size"]
        out.append(flat((x, z), (s[0] + 4, s[2] + 4), "gravel", 2))
    for child in n.get("children", []): painted(child, (x, z), out)
    return out

WORK_SITES = ("LevelManager2", "LevelManager5", "LevelManager7")

def level_terrain(i, root):
    boxes = content_extent(root)
    x0, z0 = min(b[0] for b in boxes) - TERRAIN_MARGIN, min(b[1] for b in boxes) - TERRAIN_MARGIN
    x1, z1 = max(b[2] for b in boxes) + TERRAIN_MARGIN, max(b[3] for b in boxes) + TERRAIN_MARGIN
    flats = [flat(((x0 + x1) / 2, (z0 + z1) / 2), (x1 - x0, z1 - z0))]
    if LEVELS[i]["script"] in WORK_SITES: flats.append(flat((3, 3), (22, 22), "dirt", 2))  # pile, machine and truck
    flats += painted(root)
    return node("Terrain", components=[
        {"type": "Terrain", "size": [SITE, SITE], "spacing": TERRAIN_SPACING, "seed": 1000 + i, "relief": TERRAIN_RELIEF,
         "featureSize": TERRAIN_FEATURE, "edgeBlend": TERRAIN_EDGE, "layer": "snow" if LEVEL_WEATHER[i] in SNOWY else "grass",
         "flats": flats},
        {"type": "TerrainCollider"}])

# ================================================================== the site around the work
# Every level stands in a site: cabins and a parked machine before a fence on its right, a
# line of trees on its left, all outside everything the level plays on (its content's extent
# plus PROP_GAP), so no script, walker or walkthrough meets them. They are solid: a machine
# driven off the work hits them as it would a barrier.
PROP_GAP = 9
PARKED = (("bulldozer", [3.4, 3.0, 5.2]), ("wheel_loader", [2.8, 3.2, 6.2]), ("mobile_crane", [2.6, 3.6, 8.0]))
FENCE_PANEL = 3.5  # content/models/fence.glb: a panel's length along x

def solid(name, model, pos, yaw, size, scale=None):
    # A static prop: the model drawn on its origin, a box collider standing on the ground.
    return node(name, position=[round(pos[0], 2), 0, round(pos[1], 2)], rotation=[0, yaw, 0] if yaw else None, scale=scale,
                components=[glb_nodes.renderer(model), {"type": "BoxCollider", "size": size, "center": [0, size[1] / 2, 0]}])

def site_compound(name, x, z, machine):
    # Two cabins facing the work (their windows towards -x), the fence behind them, a machine
    # parked at the fence's end.
    model, size = machine
    panels = 6
    fence = [solid("Fence%d" % k, "fence", (x + 5, z - panels * FENCE_PANEL / 2 + FENCE_PANEL * (k + 0.5)), 90, [3.5, 2.1, 0.4])
             for k in range(panels)]
    return node(name, children=[solid("Cabin%d" % k, "site_cabin", (x + 1.5, z + dz), 270, [6.1, 2.7, 2.6])
                                for k, dz in enumerate((-4, 4))] + fence +
                [solid("Parked", model, (x + 1.5, z + 14), 180, size)])

def tree_line(x, z0, z1, seed):
    # Spruces every 14 m or so, set a little in and out and each scaled its own way, so the line
    # reads as planted, not stamped.
    trees, k, z = [], 0, z0
    while z <= z1 and k < 24:
        wobble = ((seed * 7 + k * 13) % 5) - 2
        s = 0.8 + 0.1 * ((seed + k * 3) % 4)
        trees.append(solid("Tree%d" % k, "tree", (x - 2 * abs(wobble), z), (k * 47) % 360, [0.6, 3, 0.6], [s, s, s]))
        z += 14 + wobble
        k += 1
    return trees

def site_props(i, root):
    boxes = content_extent(root)
    x0, z0 = min(b[0] for b in boxes), min(b[1] for b in boxes)
    x1, z1 = max(b[2] for b in boxes), max(b[3] for b in boxes)
    # By the far end, where the work is; a long road also passes one a little way out. Both
    # stay clear of the start's cross lane, so a machine turned off the road there meets only
    # the site's edge.
    compounds = [site_compound("Compound", x1 + PROP_GAP, z1 - 22, PARKED[i % 3])]
    if LEVELS[i]["script"] in ("LevelManager3", "LevelManager6") and z1 - z0 > 90:
        compounds.append(site_compound("RoadCompound", x1 + PROP_GAP, z0 + 34, PARKED[(i + 1) % 3]))
    return node("SiteProps", children=compounds + tree_line(x0 - PROP_GAP, z0, z1, i))

def level(i):
    root = level_layout(i)
    root["children"].append(site_props(i, root))
    root["children"].append(level_terrain(i, root))
    fog = LEVEL_FOG.get(LEVEL_WEATHER[i])
    if fog: root["components"].append(dict({"type": "Fog"}, **fog))
    return root

def level_layout(i):
    s = LEVELS[i]["script"]
    return {"LevelManager1": lambda: lm1(i, 0), "LevelManager2": lambda: lm2(i), "LevelManager3": lambda: lm3(i, 80 + 10 * i),
            "LevelManager4": lambda: lm4(i, i), "LevelManager5": lambda: lm5(i), "LevelManager6": lambda: lm6(i, 60 + 8 * i),
            "LevelManager7": lambda: lm7(i)}[s]()

# ================================================================== the asset catalogue
# Programmer art: most sprites are drawn shapes, every clip a synthesised tone; the HUD's
# pictures are files drawn by tools/draw_hud_sprites.py. The controls toggle's two faces keep
# their names and order: picture 0 (icon_joystick) is "hidden", picture 1 (icon_wheel) "shown".
hud_picture = lambda name: {"file": "content/sprites/hud-%s.png" % name}
SPRITES = {
    "button": {"shape": "roundrect", "color": [0.95, 0.6, 0.05, 1]},
    "panel": {"shape": "roundrect", "color": [0.1, 0.12, 0.16, 1]},
    "coin": hud_picture("coin"),
    # The flying coin's turn: face, tilted, edge on, tilted.
    "coin_spin_0": {"shape": "circle", "color": [1, 0.82, 0.1, 1]},
    "coin_spin_1": {"shape": "ring", "color": [1, 0.82, 0.1, 1]},
    "coin_spin_2": {"shape": "bar", "color": [0.85, 0.65, 0.05, 1]},
    "coin_spin_3": {"shape": "ring", "color": [1, 0.9, 0.4, 1]},
    "fillbar": {"shape": "bar", "color": [0.2, 0.9, 0.3, 1]},
    "minimap_frame": hud_picture("minimap-frame"),
    "icon_pause": hud_picture("pause"),
    "icon_help": hud_picture("help"),
    "icon_collision": hud_picture("collision"),
    "icon_joystick": hud_picture("controls-hidden"),
    "icon_wheel": hud_picture("controls-shown"),
    "hud-camera": hud_picture("camera"),  # for a second view's button
    "icon_left": {"shape": "arrow", "color": [1, 1, 1, 0.9]},
    "icon_right": {"shape": "arrow", "color": [1, 1, 1, 0.9]},
    "icon_pedal": {"shape": "box", "color": [0.2, 0.8, 0.2, 0.9]},
    "icon_brake": {"shape": "box", "color": [0.85, 0.15, 0.1, 0.9]},
    "icon_handbrake": {"shape": "roundrect", "color": [0.95, 0.55, 0.1, 0.9]},
    "icon_body": {"shape": "roundrect", "color": [0.15, 0.35, 0.8, 0.9]},
    "marker_excavator": {"shape": "triangle", "color": [1, 0.78, 0.1, 1]},
    "marker_truck": {"shape": "triangle", "color": [0.15, 0.35, 0.8, 1]},
    "marker_car": {"shape": "triangle", "color": [0.85, 0.12, 0.1, 1]},
    "marker_cone": {"shape": "circle", "color": [1, 0.45, 0, 1]},
    "marker_target": {"shape": "ring", "color": [0.2, 0.9, 0.3, 1]},
}
# docs/sounds.md says what each tone is made of. An engine's pitch is its firing frequency in
# Hz at the source's pitch 1 (the wheel drive's idle 0.8 and running 1.6 scale it), a pump's
# its whine; a piece of music's pitch is its key's tonic and its seconds a whole number of bars.
CLIPS = {
    "excavator_engine": {"tone": "tracked-diesel", "seconds": 2, "pitch": 32},
    "excavator_hydraulics": {"tone": "pump", "seconds": 1.5, "pitch": 340},
    "truck_engine": {"tone": "diesel", "seconds": 2, "pitch": 40},
    "crash": {"tone": "impact", "seconds": 1.2},
    "log_drop": {"tone": "log", "seconds": 0.6},
    "snow_dump": {"tone": "snowfall", "seconds": 1},
    "dirt_dump": {"tone": "dirtfall", "seconds": 1.2},
    "bucket_hit": {"tone": "bucket", "seconds": 0.5},
    "body_tip": {"tone": "tip", "seconds": 2.5, "pitch": 180},
    "tailgate": {"tone": "tailgate", "seconds": 0.8},
    "victory": {"tone": "fanfare", "seconds": 1.5, "pitch": 392},
    "rain": {"tone": "noise", "seconds": 4},
    "wind": {"tone": "noise", "seconds": 4},
    "door": {"tone": "door", "seconds": 0.4},
    "blizzard": {"tone": "noise", "seconds": 4},
    "coin_pickup": {"tone": "coin", "seconds": 0.5},
    "horn": {"tone": "horn", "seconds": 1.2, "pitch": 311},
    "reverse_beeper": {"tone": "beeper", "seconds": 2},
    "play-music": {"tone": "music", "seconds": 96 * 4 * 60 / 112, "pitch": 196, "tempo": 112, "music": True},
}

def asset_names(doc, out):
    # Every string under an asset-valued key of the written content.
    if isinstance(doc, dict):
        for k, v in doc.items():
            if k in ("sprite", "icon", "Lock", "on", "off") and isinstance(v, str): out.add(("sprite", v))
            elif k in ("updateitemsimages", "levelbtnsprites", "maps"): out.update(("sprite", x) for x in v)
            elif k in ("clip", "Crash", "Dropwoodsound", "doorS", "hitClip", "dumpClip") and isinstance(v, str): out.add(("clip", v))
            elif k == "Controlexaswitchimg" or (k == "frames" and isinstance(v, list)): out.update(("sprite", x) for x in v)
            else: asset_names(v, out)
    elif isinstance(doc, list):
        for v in doc: asset_names(v, out)

def check_assets():
    used = set()
    for folder, _, files in os.walk(os.path.join(ROOT, "content")):
        for f in files:
            if f.endswith(".json") and f not in ("assets.json", "settings.json"):
                with open(os.path.join(folder, f)) as fh: asset_names(json.load(fh), used)
    missing = sorted(n for kind, n in used if n not in (SPRITES if kind == "sprite" else CLIPS))
    if missing: sys.exit("content names assets the catalogue lacks: " + ", ".join(missing))

if __name__ == "__main__":
    write("content/prefabs/Excavator.json", prefab_doc(excavator()))
    write("content/prefabs/ExcavatorLogGrab.json", prefab_doc(excavator("ExcavatorLogGrab", {
        "type": "TriggerScript5", "woodonroad": "/Cab/Boom/Dipper/Bucket/Mylog"})))
    write("content/prefabs/DumpTruck.json", prefab_doc(dump_truck()))
    write("content/prefabs/AICar.json", prefab_doc(ai_car()))
    write("content/prefabs/BackhoeLoader.json", prefab_doc(backhoe_loader()))
    write("content/prefabs/TrafficCar.json", prefab_doc(traffic_car()))
    write("content/prefabs/Pedestrian.json", prefab_doc(pedestrian()))
    write("content/prefabs/Joystick.json", prefab_doc(joystick()))
    write("content/prefabs/GroundRise.json", prefab_doc(ground_rise(), GROUND_MATERIAL))
    write("content/prefabs/Coin.json", prefab_doc(coin()))
    write("content/prefabs/Diamond.json", prefab_doc(diamond()))
    for name, obj in HUD_PREFABS.items(): write("content/prefabs/hud/%s.json" % name, prefab_doc(obj))
    write("content/scenes/gameplay.json", gameplay())
    for i in range(20):
        rel = "content/prefabs/levels/Level%02d.json" % i
        if "--levels" in sys.argv or not os.path.exists(os.path.join(ROOT, rel)):
            write(rel, prefab_doc(level(i)))
    # The menu scene (content/scenes/menu.json) is authored apart; its pictures and clips are
    # listed in content/menu-assets.json and join the catalogue here.
    # The yard's (scene 2, tools/build_yard.py) join it the same way.
    for extra in ("content/menu-assets.json", "content/yard-assets.json"):
        with open(os.path.join(ROOT, extra)) as fh:
            more = json.load(fh)
        SPRITES.update(more["sprites"])
        CLIPS.update(more["clips"])
    write("content/assets.json", {"format": 1, "sprites": SPRITES, "clips": CLIPS})
    check_assets()
