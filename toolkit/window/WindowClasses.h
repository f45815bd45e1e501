// Registration of the window classes that UI descriptions name by tag.
#pragma once

void RegisterWindowClasses();
