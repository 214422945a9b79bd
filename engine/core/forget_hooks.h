#pragma once
// What a library keeps for the whole process beside the engine (a hub of pointers to the current
// scene's parts, the room being entered, a menu flag) is forgotten with the engine: each library
// adds one step that puts its statics back as the process started them, and Engine::Reset runs
// them all between the old engine's end and the new engine's start. A second engine in one process
// (a restart, the next test of a test program) then starts as the first did.
namespace eng {

// Adds `forget` (once: a step added again is not repeated). Returns true, so a source file can add
// its step as it is loaded: `[[maybe_unused]] const bool kForgets = eng::AddForgetHook(&Forget);`.
bool AddForgetHook(void (*forget)());

// Runs every step added, in the order they were added.
void ForgetProcessState();

}  // namespace eng
