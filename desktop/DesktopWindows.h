#pragma once

// Registers the desktop panel classes with the module factory and the desktop
// windows with the launchers. Called once from main, after the module factory
// exists and before the main window docks the panels.
void RegisterDesktopWindows();
