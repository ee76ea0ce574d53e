#include "App.h"

#include <gtest/gtest.h>

// Fontconfig, which Qt asks for fallback fonts (the pictographs of the licence
// text), keeps what it allocates for them until the process ends. Those
// allocations are the only ones LeakSanitizer finds in a widget test, so they
// alone are let through, and every leak of ours is still reported.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif

// Widget tests run on the offscreen platform unless told otherwise, so they
// need no display.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    App app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
