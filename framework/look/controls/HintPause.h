#pragma once

// Hints stay up to msec before they hide (Qt's own time is about ten seconds).
// Every widget that sets no time of its own gets it when its hint is asked for.
// Needs the QApplication; a second call changes nothing.
void InstallHintHidePause(int msec);
