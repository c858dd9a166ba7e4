// The lights link no platform, so its headers are not found from them: the compiler would
// refuse the include. The header is there (found by its path from this file), and the probe sees
// the lights' own headers and those of what they link, so nothing else makes the answer.
#if !__has_include("../../src/platform/Arguments.h")
#error "the probe names a header that is gone"
#elif !__has_include("lights/LightRun.h") || !__has_include("common/Timer.h")
#error "the probe does not find the headers its target may see"
#elif __has_include("platform/Arguments.h")
#error "platform/Arguments.h is found from a target that links k8055_lights"
#endif
