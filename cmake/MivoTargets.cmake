# Shared settings of every target that links the plug-in library.

# JUCE configuration of the product (the same for the library and all its users).
set(MIVO_JUCE_DEFINITIONS
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    JUCE_USE_MP3AUDIOFORMAT=0
    JUCE_USE_LAME_AUDIO_FORMAT=0
    JUCE_USE_WINDOWS_MEDIA_FORMAT=0
    JUCE_INCLUDE_ZLIB_CODE=0
    JUCE_INCLUDE_PNGLIB_CODE=0
    JUCE_INCLUDE_JPEGLIB_CODE=0
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_MODAL_LOOPS_PERMITTED=0
    JUCE_STRICT_REFCOUNTEDPOINTER=1)

# Warnings for the project's own sources only; JUCE's headers come in as system headers.
set(MIVO_WARNINGS -Wall -Wextra -Wshadow -Wno-unused-parameter)

# Link the plug-in library (the shared-code target of juce_add_plugin) into a test,
# tool or benchmark: the same include folders and compile definitions, so every
# user sees the same JUCE configuration.
function(mivo_use_plugin_library target)
    target_link_libraries(${target} PRIVATE OmbrixalMivo PkgConfig::MIVO_SYSLIBS)
    target_include_directories(${target} SYSTEM PRIVATE
        $<TARGET_PROPERTY:OmbrixalMivo,INCLUDE_DIRECTORIES>)
    foreach(module IN LISTS MIVO_JUCE_MODULES)
        target_include_directories(${target} SYSTEM PRIVATE
            $<TARGET_PROPERTY:juce::${module},INTERFACE_INCLUDE_DIRECTORIES>)
        target_compile_definitions(${target} PRIVATE
            $<TARGET_PROPERTY:juce::${module},INTERFACE_COMPILE_DEFINITIONS>)
    endforeach()
    target_compile_definitions(${target} PRIVATE
        $<FILTER:$<TARGET_PROPERTY:OmbrixalMivo,COMPILE_DEFINITIONS>,EXCLUDE,JucePlugin_Build_|JUCE_SHARED_CODE|JUCE_STANDALONE_APPLICATION>)
    target_compile_options(${target} PRIVATE ${MIVO_WARNINGS})
endfunction()

# The JUCE modules the plug-in library compiles.
set(MIVO_JUCE_MODULES
    juce_core juce_events juce_data_structures juce_graphics juce_gui_basics juce_gui_extra
    juce_audio_basics juce_audio_formats juce_audio_processors juce_audio_devices juce_audio_utils
    juce_dsp)
