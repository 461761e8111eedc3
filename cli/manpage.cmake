# Writes OUTPUT, a help2man include file with the NAME of the manual page and
# a section КОМАНДЫ that holds the --help of every command of the program CLI
# verbatim, so that the manual page documents each command's options, not
# only the program's. (help2man reads an include file as UTF-8, but not its
# --name.)
#   cmake -DCLI=path/veltrane-cli -DOUTPUT=commands.h2m -P manpage.cmake
set(text "[NAME]\nveltrane-cli \\- концентрация от источника выброса по модели гауссовой струи\n[КОМАНДЫ]\n")
foreach(command point profile max worst grid batch site weather)
  execute_process(COMMAND ${CLI} ${command} --help
    OUTPUT_VARIABLE help RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${CLI} ${command} --help failed: ${status}")
  endif()
  # roff: a backslash is \e; a line may not start with a dot or an apostrophe.
  string(REPLACE "\\" "\\e" help "${help}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")
  string(APPEND text ".SS ${command}\n.nf\n${help}.fi\n")
endforeach()
file(WRITE ${OUTPUT} "${text}")
