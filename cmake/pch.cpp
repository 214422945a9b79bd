// The source of the precompiled-header targets (cmake/pch.cmake): they build the headers only.
