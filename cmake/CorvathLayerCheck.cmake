# The folder-rule checker's own test, on a small tree that breaks each rule once. The checker on the
# real tree runs in scripts/test.sh, before anything is built.
if(CORVATH_TESTS)
  find_package(Python3 COMPONENTS Interpreter)
  if(Python3_Interpreter_FOUND)
    add_test(NAME check_layers_test
      COMMAND ${Python3_EXECUTABLE} -B ${CORVATH_SOURCE_ROOT}/scripts/tests/check_layers_test.py)
  endif()
endif()
