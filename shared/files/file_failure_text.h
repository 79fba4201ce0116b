#pragma once
// Why a file could not be read or written, as the person is told: one short Japanese sentence
// from the calling thread's last failure of the file layer, naming the file or its folder as this
// machine writes the path.

#include <string>
#include <string_view>

// `writing`: the failure came from creating or committing `programPath`, else from opening or
// reading it.
std::string DescribeFileFailure(std::string_view programPath, bool writing);
