#pragma once

/// The way out for diagnostic lines. The plug-in sets no callback itself, and without one a line is dropped.
namespace FFGLLog {

using Callback = void (*)(const char* line);

void SetLogCallback(Callback callback);
void LogToHost(const char* line);

} // namespace FFGLLog
