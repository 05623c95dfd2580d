# Writes the header of the food texts the plain program shows (bench/startup_baseline/plain.cpp)
# from kvtool: cmake -DKVTOOL=... -DOUT=... -P PlainFoods.cmake
execute_process(COMMAND ${KVTOOL} groups OUTPUT_VARIABLE groups COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${KVTOOL} group 0 OUTPUT_VARIABLE foods COMMAND_ERROR_IS_FATAL ANY)
file(WRITE ${OUT} "// Made by PlainFoods.cmake from kvtool groups and kvtool group 0.\n#pragma once\n"
  "inline constexpr char kFoodGroups[] = R\"kv(${groups})kv\";\n"
  "inline constexpr char kFirstGroupFoods[] = R\"kv(${foods})kv\";\n")
