#pragma once

/// The way out for diagnostic lines. The plug-in sets no callback itself, and without one a line is dropped;
/// our headless host sets one through `ffgl::Call::SetLogCallback`.
namespace FFGLLog {

using Callback = void (*)(const char* line);

void SetLogCallback(Callback callback);
void LogToHost(const char* line);

} // namespace FFGLLog
