#pragma once
#include <string>

namespace win32 {

// The folder of this process's executable, from GetModuleFileNameW, without a trailing "\" (but
// "C:\" for a program in a drive's root); empty when the system cannot say.
std::wstring ModuleFolder();

} // namespace win32
