// Registration of the drawables (and the text drawables) by class name.
#pragma once

void RegisterDrawClasses();
