// A header the application library keeps to itself is not found by what links the library:
// the compiler would refuse the include. The header is there (found by its path from this file),
// and the probe sees the library's public headers, so nothing else makes the answer.
#if !__has_include("../../src/app/PanelButton.h")
#error "the probe names a header that is gone"
#elif !__has_include("app/ControlPanel.h")
#error "the probe does not find the headers its target may see"
#elif __has_include("app/PanelButton.h")
#error "app/PanelButton.h is found from a target that links k8055_app"
#endif
