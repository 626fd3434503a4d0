/*
 * Constructs the export dialog under its parent; its data members start with their in-class
 * defaults.
 */
#include "uKVXC_Export_Form.h"

TKVXC_Export_Form::TKVXC_Export_Form(QWidget* parent) : QDialog(parent) {}

TKVXC_Export_Form::~TKVXC_Export_Form() = default;
