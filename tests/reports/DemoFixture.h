#pragma once

// The demo municipality for a suite of report tests: built before the suite's first test and
// dropped after its last.

#include "common/BaseDemo.h"

#include <gtest/gtest.h>

namespace sicom::test {

class DemoFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { base = new BaseDemo; }
    static void TearDownTestSuite()
    {
        delete base;
        base = nullptr;
    }

    static inline BaseDemo* base = nullptr;
};

} // namespace sicom::test
