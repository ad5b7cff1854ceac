// Emscripten's declarations as the page's code needs them when its fuzz target builds it for the
// host: each function that the page's script would provide is a plain C function, which the
// target defines. The script's body is left out.
#pragma once

#define EM_JS(result, name, parameters, ...) extern "C" result name parameters
#define EM_ASYNC_JS(result, name, parameters, ...) extern "C" result name parameters
