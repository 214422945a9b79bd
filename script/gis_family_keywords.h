#pragma once
// The keyword rows whose services live in core, effects and port: named objects and the player's
// commands, the director, camera, screen covers and screen, sounds, music, particles, lights and
// juice. GisInterpreter::Install adds them once per program.
namespace gis {

void RegisterObjectKeywords();
void RegisterStageKeywords();
void RegisterEffectKeywords();

}  // namespace gis
