#pragma once

// Registers the windows of the events subsystem with the launchers. Called
// once from main, after the module factory exists.
void RegisterEventWindows();
