# Turns a UTF-8 text file into a C++ raw string literal that a source file #includes.
file(READ ${INPUT} content)
string(FIND "${content}" ")TOVME_EMBED\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${INPUT} contains the raw string delimiter")
endif()
file(WRITE ${OUTPUT} "R\"TOVME_EMBED(${content})TOVME_EMBED\"\n")
