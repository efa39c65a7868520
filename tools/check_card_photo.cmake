# Runs the photograph generator at both densities and compares what it writes
# with the pictures stored in template/, byte for byte.
foreach(name CardPhoto.jpg CardPhoto@2x.jpg)
    set(flags "")
    if(name MATCHES "@2x")
        set(flags --2x)
    endif()
    set(out "${WORK_DIR}/generated-${name}")
    execute_process(COMMAND ${GENERATOR} ${flags} ${out} RESULT_VARIABLE rc OUTPUT_QUIET
        ERROR_QUIET)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "the generator failed for ${name}: ${rc}")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${out} ${SOURCE_DIR}/${name}
        RESULT_VARIABLE differ)
    if(NOT differ EQUAL 0)
        message(FATAL_ERROR "${SOURCE_DIR}/${name} is not what the generator draws now")
    endif()
endforeach()
