#pragma once

// Registers the windows of the spare-parts store with the launchers. Called
// once from main, after the module factory exists.
void RegisterPartsWindows();
