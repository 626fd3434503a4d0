#pragma once

// Every window replaces its marked texts by their phrases (FormCaptions) each
// time it is shown, so that a caption handed to a window ("Podaj nowy
// czas^L1590") is looked up even when its caller did not. Installed once on the
// application by the start pass; a second call changes nothing.
void InstallCaptionsOnShow();
