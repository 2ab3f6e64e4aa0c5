# The fuzzing build (-DQM_FUZZ=ON, clang only): every library is built with the coverage
# instrumentation libFuzzer needs and with AddressSanitizer and UndefinedBehaviorSanitizer, so
# that a fault in a reader stops the fuzzer at once.
#
# qm_add_fuzz_target(NAME <name> LIBS <libs...> [SEEDS <entries...>])
#   One target: fuzz/targets/<name>.cpp defines LLVMFuzzerTestOneInput. SEEDS says which files
#   make its seed corpus (see fuzz/make-seeds.py). ctest gets "fuzz_<name>": one pass over the
#   committed corpus (fuzz/corpus/<name>) and the regression inputs (fuzz/regressions/<name>).
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "QM_FUZZ needs clang: -DCMAKE_CXX_COMPILER=clang++")
endif()
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                    -fno-sanitize-recover=undefined -gline-tables-only)
add_link_options(-fsanitize=address,undefined)

set(QM_FUZZ_SEED_MANIFEST "${CMAKE_BINARY_DIR}/fuzz/seeds.txt")

function(qm_add_fuzz_target)
    cmake_parse_arguments(F "" "NAME" "LIBS;SEEDS" ${ARGN})
    set(exe fuzz_${F_NAME})
    add_executable(${exe} targets/${F_NAME}.cpp)
    target_link_libraries(${exe} PRIVATE qm_fuzz_support ${F_LIBS})
    target_link_options(${exe} PRIVATE -fsanitize=fuzzer)
    add_dependencies(qm_fuzz_targets ${exe})
    string(JOIN " " seeds ${F_SEEDS})
    file(APPEND "${QM_FUZZ_SEED_MANIFEST}" "${F_NAME} ${seeds}\n")
    add_test(NAME fuzz_${F_NAME}
        COMMAND ${PROJECT_SOURCE_DIR}/fuzz/regress.sh $<TARGET_FILE:${exe}>
            ${PROJECT_SOURCE_DIR}/fuzz/corpus/${F_NAME} ${PROJECT_SOURCE_DIR}/fuzz/regressions/${F_NAME})
    # fuzz/regress.sh limits the pass by CPU time; the clock limit here only catches a pass
    # that blocks, and stays above regress.sh's own clock limit for one input.
    set_tests_properties(fuzz_${F_NAME} PROPERTIES LABELS fuzz TIMEOUT 3600
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
