// The only exception type the program throws: allocation failure.
#pragma once

class CNewException {};
