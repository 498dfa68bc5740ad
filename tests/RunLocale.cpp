// Every test program starts as vorn does: numbers in the format of the user's
// regional settings (the window programs have it from the application object
// already). The test command runs each program under a point and under a comma
// locale; one that is not installed fails every test, instead of quietly
// running the point case twice.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

namespace {

class RunLocale : public ::testing::Environment {
public:
    void SetUp() override
    {
        const char* lcAll = std::getenv("LC_ALL");
        // Not fatal: a fatal failure here would report every test as skipped.
        EXPECT_NE(std::setlocale(LC_NUMERIC, ""), nullptr)
            << "the locale " << (lcAll ? lcAll : "of the environment") << " is not installed (tools/deps.sh makes it)";
    }
};

[[maybe_unused]] ::testing::Environment* const runLocale = ::testing::AddGlobalTestEnvironment(new RunLocale);

}  // namespace
