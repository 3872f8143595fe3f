#pragma once

// Names parameterised cases after the `name` member of their parameter.

#include <gtest/gtest.h>

#include <string>

namespace tunedex::testing {

struct CaseName {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
        return info.param.name;
    }
};

}  // namespace tunedex::testing
