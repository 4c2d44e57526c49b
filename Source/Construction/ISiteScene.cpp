/*
 * Keeps a non-owning pointer to the scene in use, never null thanks to a default.
 */
#include "Construction/ISiteScene.h"

namespace Build {

namespace {
ISiteScene g_none;
ISiteScene* g_installed = &g_none;
} // namespace

ISiteScene& ISiteScene::Get() { return *g_installed; }

void ISiteScene::Install(ISiteScene* scene) { g_installed = scene ? scene : &g_none; }

} // namespace Build
