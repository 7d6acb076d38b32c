# The layers' check over the small tree of camadas/: it fails, and names each link and include
# that breaks the order, and no other (the include of one's own folder, of a file beside, of a
# linked folder by its name alone, of a test folder from an earlier folder's program, of a moc file).
# Run as cmake -P LayersTest.cmake.
cmake_minimum_required(VERSION 3.25)
set(fixture ${CMAKE_CURRENT_LIST_DIR}/camadas)
execute_process(COMMAND ${CMAKE_COMMAND} -DTABLE=${fixture}/tabela.cmake -DROOT=${fixture}
  -P ${CMAKE_CURRENT_LIST_DIR}/../Layers.cmake RESULT_VARIABLE result ERROR_VARIABLE output)
set(expected
  "apoio_lib (apoio) links regras_lib (regras), a folder listed after its own"
  "regras/Regra.cpp includes regras/tests/Ajuda.h, which regras_lib does not link"
  "regras/Regra.cpp includes telas/Tela.h, which regras_lib does not link"
  "regras/Solto.h includes telas/Tela.h, which none of regras_lib, regras_tests links"
  "telas/Tela.cpp includes Ajuda.h, which telas_lib does not link")
string(REPLACE "\n" ";" lines "${output}")
set(found "")
foreach(line IN LISTS lines)
  if(line MATCHES "^[^ ].* (links|includes) ")
    list(APPEND found "${line}")
  endif()
endforeach()
list(SORT found)
if(result EQUAL 0 OR NOT found STREQUAL expected)
  list(JOIN expected "\n" expected)
  message(FATAL_ERROR "The check exited with ${result}, expected a failure naming:\n${expected}\nIt said:\n${output}")
endif()
