// The built-in components of engine/ui.
#include <nlohmann/json.hpp>

#include "engine/scene/TypeRegistry.hpp"
#include "engine/ui/AxisButton.hpp"
#include "engine/ui/AxisSlider.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/KeyButton.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"

namespace eng {

// Adds the eight UI components to the caller's registry through chained add calls; a further
// component of this folder needs its own add here to be registered with them.
void registerUiTypes(TypeRegistry& registry) {
    registry.add<Canvas>().add<Text>().add<Image>().add<Slider>().add<Button>();
    registry.add<KeyButton>().add<AxisButton>().add<AxisSlider>();
}

}  // namespace eng
