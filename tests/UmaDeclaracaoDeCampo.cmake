# Fails when a window sets a validator, an input mask, a maximum length or a case conversion of its
# own on a field: every editable field is made through its declaration (core/ui/DeclaracaoCampo.h),
# which refuses what the field cannot hold, naming it, instead of dropping keys or cutting a paste.
# SOURCES is the program's source folder.
cmake_minimum_required(VERSION 3.25)
file(GLOB_RECURSE fontes ${SOURCES}/*.cpp ${SOURCES}/*.h)
# The declaration itself, the only place a field's case is applied while typing.
set(permitidos
  "/core/ui/DeclaracaoCampo\\.cpp$"
  "/core/ui/GradeCampos\\.(cpp|h)$")
set(achados "")
foreach(fonte IN LISTS fontes)
  set(permitido FALSE)
  foreach(padrao IN LISTS permitidos)
    if(fonte MATCHES "${padrao}")
      set(permitido TRUE)
    endif()
  endforeach()
  if(permitido)
    continue()
  endif()
  file(STRINGS ${fonte} linhas)
  set(numero 0)
  foreach(linha IN LISTS linhas)
    math(EXPR numero "${numero} + 1")
    if(linha MATCHES "(setValidator|setInputMask|setMaxLength|MaiusculasAoDigitar|MinusculasAoDigitar)[ ]*\\(")
      list(APPEND achados "${fonte}:${numero}: ${CMAKE_MATCH_1}")
    elseif(linha MATCHES "setText\\(.*(toUpper|toLower|MaiusculasWindows1252|MinusculasWindows1252)\\(")
      list(APPEND achados "${fonte}:${numero}: ${CMAKE_MATCH_1}")
    endif()
  endforeach()
endforeach()
if(achados)
  list(JOIN achados "\n" texto)
  message(FATAL_ERROR "Declare o campo (core/ui/DeclaracaoCampo.h) em vez de limitá-lo na janela:\n${texto}")
endif()
message(STATUS "Nenhum campo limitado fora da sua declaração")
