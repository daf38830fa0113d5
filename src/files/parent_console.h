#pragma once

// Windows' game is a window program: started from Explorer it has no console, and started from
// a command prompt it shares the prompt's. attachParentConsole joins the console of the program
// that started it, when that one has a console, and binds the C library's stdin, stdout and
// stderr that the starter gave nothing for to the console; a stream that it gave (a file, a
// pipe, a console passed on, as vortanix.com does) is kept, so `vortanix.exe ... > file` writes
// into the file. Without a parent console nothing changes. Only the Windows build has it
// (parent_console_windows.cpp).
void attachParentConsole();
