# Copies the impulse-response generator's WAVs to the file names of the resource list,
# matching by resource name (blanks and dots to "_", anything else not alphanumeric dropped).
# Usage: cmake -DIN_DIR=<generator output> -DOUT_DIR=<staged> -P StageImpulseResponses.cmake
set(wanted Hall_wav Lofi_LR_wav Room_Small_LR_wav Room_wav Space_wav Spring1_LR_wav)
set(files "Hall.wav" "Lofi LR.wav" "Room Small LR.wav" "Room.wav" "Space.wav" "Spring1 LR.wav")

file(GLOB found LIST_DIRECTORIES false "${IN_DIR}/*")
foreach(path IN LISTS found)
    get_filename_component(file_name "${path}" NAME)
    string(REGEX REPLACE "[ .]" "_" id "${file_name}")
    string(REGEX REPLACE "[^A-Za-z0-9_]" "" id "${id}")
    list(FIND wanted "${id}" index)
    if(index GREATER -1)
        list(GET files ${index} target_name)
        file(COPY_FILE "${path}" "${OUT_DIR}/${target_name}")
        set(staged_${id} ON)
    endif()
endforeach()
foreach(id IN LISTS wanted)
    if(NOT staged_${id})
        message(FATAL_ERROR "The impulse-response generator wrote no file named as ${id}")
    endif()
endforeach()
