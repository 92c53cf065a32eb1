# roadline_precompile(target HEADERS...): the standard headers below and the given ones,
# precompiled once for the target, when ROADLINE_PCH is on. Only what nearly every file of the
# target includes belongs here: a file pays for loading all of it, used or not.
set(ROADLINE_PCH_STANDARD_HEADERS
    <algorithm> <array> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <functional> <map>
    <memory> <optional> <stdexcept> <string> <string_view> <tuple> <type_traits> <typeinfo>
    <utility> <variant> <vector>)

# The platform headers nearly every behaviour and engine file includes, for the precompiled
# headers. Game code's share holds these, glm and the standard library only: anything more
# would reach game code past its include root.
set(ROADLINE_PCH_PLATFORM_HEADERS
    [["platform/Behaviour.h"]] [["platform/Animator.h"]] [["platform/Assets.h"]]
    [["platform/Camera.h"]] [["platform/Device.h"]] [["platform/Fields.h"]] [["platform/Input.h"]]
    [["platform/Layout.h"]] [["platform/Math.h"]] [["platform/Physics.h"]]
    [["platform/PrefStore.h"]] [["platform/Registry.h"]] [["platform/SceneLoader.h"]]
    [["platform/SceneObject.h"]] [["platform/SnapList.h"]] [["platform/Sound.h"]]
    [["platform/TimedRoutine.h"]] [["platform/Tweens.h"]] [["platform/Widgets.h"]])

function(roadline_precompile target)
  if(ROADLINE_PCH)
    target_precompile_headers(${target} PRIVATE ${ROADLINE_PCH_STANDARD_HEADERS} ${ARGN})
  endif()
endfunction()

# roadline_precompile_reuse(target from): the target compiles with the precompiled headers of
# another target built with the same flags.
function(roadline_precompile_reuse target from)
  if(ROADLINE_PCH)
    target_precompile_headers(${target} REUSE_FROM ${from})
  endif()
endfunction()
