#pragma once
// Reads the painted shapes of a picture's description:
//   {"polygon": {"color": "#ffffff", "points": [[0, 0.6], [1, 0.5], [1, 0.6], [0, 0.7]]}}
//   {"star": {"color": "#ffffff", "points": 5, "inner": 0.4}}
//   {"crescent": {"color": "#ffffff", "bite": 0.8, "shift": 0.35}}

#include "engine/scenes/LoadErrors.h"
#include "engine/scenes/ProceduralAssets.h"

#include <nlohmann/json.hpp>

#include <string_view>

namespace engine {

// The keys of the shapes, beside the other descriptions a picture can have.
inline constexpr std::string_view kShapeKeys[] = {"polygon", "star", "crescent"};

// The key of the shape `picture` describes, or nullptr when it describes none.
const char* shapeKey(const nlohmann::json& picture);
// Reads the shape under `key` of the picture `value` into `source`; false, reported, when it
// is faulty.
bool readShape(const DataValue& value, const char* key, ImageSource& source, LoadErrors& errors);

} // namespace engine
