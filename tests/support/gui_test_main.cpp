#include "App.h"

#include <gtest/gtest.h>

// Qt's platform plugins and font libraries keep allocations until the process
// ends, which LeakSanitizer would report as leaks of every widget test. It is
// off by default here, so that test discovery at build time passes too; the
// environment can still switch it on.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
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
