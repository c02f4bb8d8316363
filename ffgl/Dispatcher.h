#pragma once

#include "ffgl/Wire.h"

/// Serves one host call for the plug-in that `ffgl::pluginInfo` registers. A null record, a missing instance,
/// a bad index or an unknown code gives the call's failure value; exceptions pass through.
FFMixed morvettaSdkPlugMain(std::uint32_t functionCode, FFMixed inputValue, void* instanceID);
