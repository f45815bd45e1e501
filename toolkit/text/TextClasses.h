// Registration of CXText and CXFont by class name.
#pragma once

void RegisterTextClasses();
