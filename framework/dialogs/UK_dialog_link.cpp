/*
 * Holds the four shared dialog pointers, null at program start.
 */
#include "dialogs/UK_dialog_link.h"

TFGetInteger fget_integer_pointer = nullptr;
TFGetFloat fget_float_pointer = nullptr;
TFGetDate fget_date_pointer = nullptr;
TFGetDate fget_datetime_pointer = nullptr;
