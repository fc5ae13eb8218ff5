#pragma once

#include <gtest/gtest.h>

#include <string_view>

// Byte-exact comparison that says where two large contents part. GoogleTest's
// own comparison of strings prints them whole and diffs them line by line,
// which for contents of megabytes takes minutes and gigabytes.
inline testing::AssertionResult mismosBytes(std::string_view obtenido, std::string_view esperado)
{
    if (obtenido == esperado)
        return testing::AssertionSuccess();
    std::size_t i = 0;
    while (i < obtenido.size() && i < esperado.size() && obtenido[i] == esperado[i])
        ++i;
    return testing::AssertionFailure() << obtenido.size() << " bytes instead of " << esperado.size()
                                       << ", first difference at byte " << i << ": "
                                       << testing::PrintToString(obtenido.substr(i, 24)) << " instead of "
                                       << testing::PrintToString(esperado.substr(i, 24));
}
