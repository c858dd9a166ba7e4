// A DLL that one copy of the helper needs in turn (Helper.cpp, HELPER_NEEDS_DEEP), kept where
// no search looks: the driver then lacks a library two steps away.
extern "C" __declspec(dllexport) int DeepValue()
{
    return 8;
}
