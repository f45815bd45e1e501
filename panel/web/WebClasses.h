// The web pages' element classes, by the names skins use, and the web
// tabs' page creator.
#pragma once

void RegisterWebClasses();
