// A library that one fake driver depends on and that the tests keep out of the system's
// search, so that the driver cannot be loaded for want of it.
extern "C" __attribute__((visibility("default"))) int fakeDependencyAnswer()
{
    return 42;
}
