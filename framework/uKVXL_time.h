#pragma once

// Date and time operations of the utility library.
class Tmytime {
public:
};
