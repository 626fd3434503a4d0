#pragma once

// Plugs the photo windows (load window, repository, viewer) into the photo
// store of KVX; the program calls it once at start.
void RegisterFotoIdWindows();
