// The application the desktop host runs. Until the game's own start-up exists this is the engine
// sample scene (SampleApplication.cpp); the game's start-up replaces that definition.
#pragma once

#include <memory>

#include "engine/platform/Application.h"

std::unique_ptr<engine::Application> createHostApplication();
