#pragma once

// Registers the windows of the asset subsystem with the launchers and gives
// the dictionaries board its object-types and task-template buttons. Called
// once from main, after the module factory exists.
void RegisterAssetWindows();
