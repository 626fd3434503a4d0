#pragma once

// Plugs the user windows into the users service (KVX->USR->windows).
void RegisterUserWindows();
