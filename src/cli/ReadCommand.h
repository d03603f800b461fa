#pragma once

class CommandLine;

// hygo-cli read: reads the meter's archive into the project (created when missing) and saves it.
// 0 read, 1 failed, 2 usage error. The USB library was chosen before.
int runRead(CommandLine &line);
