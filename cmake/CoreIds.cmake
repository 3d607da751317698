# Fails when a file of the core names a control, a command or a string by a bare number where the
# named ids of resources/ControlIds.h and resources/Strings.h belong:
#  - a number as the control of a Controls call (SetText(1019, ...), Enable, Show, GetRect, ...) or
#    of a binding (Attach(items, 1015, ...), Bind(button, 1052));
#  - a number as a string-table entry (Str(109), LoadResourceString(101, ...));
#  - a number of three or more digits as a case label or compared with an id (case 1022:, id == 1015).
# Usage: cmake -DROOT=DIR -P CoreIds.cmake
cmake_minimum_required(VERSION 3.25)

set(core_folders app monitor ui log settings controls)
set(word "(^|[^A-Za-z0-9_])")
set(number "[ \t\r\n]*[0-9]+[ \t\r\n]*[,)]")
set(control_calls
    "SetText|GetText|Enable|IsEnabled|Show|IsShown|SetCheck|GetCheck|GetRect|Move|SetFont|SetBarRange|SetBarPos|"
    "GetBarPos|SetBarColor|SetBarBkColor|SetSliderRange|SetSliderPos|GetSliderPos|SetControlEvents|AttachSurface|"
    "InvalidateControl|TrackMouseEvent|PressButton")
string(JOIN "" control_calls ${control_calls})
set(patterns
    "${word}(${control_calls})\\(${number}"
    "${word}(Attach|Bind)\\([^,();]*(\\([^()]*\\))?[^,();]*,${number}"
    "${word}(Str|LoadResourceString)\\(${number}"
    "${word}case[ \t]+[0-9][0-9][0-9]+[ \t]*:"
    "${word}id[ \t]*(==|!=|>=|<=|<|>)[ \t]*[0-9][0-9][0-9]+")

set(faults 0)
foreach(folder IN LISTS core_folders)
  file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  foreach(file IN LISTS files)
    file(READ "${ROOT}/${file}" text)
    # A list separator in the text would split the matches below.
    string(REPLACE ";" " " text "${text}")
    foreach(pattern IN LISTS patterns)
      string(REGEX MATCHALL "${pattern}" found "${text}")
      foreach(match IN LISTS found)
        string(REGEX REPLACE "^[^A-Za-z]+" "" match "${match}")
        string(REGEX REPLACE "[ \t\r\n]+" " " match "${match}")
        message("${file}: bare id in \"${match}\"")
        math(EXPR faults "${faults} + 1")
      endforeach()
    endforeach()
  endforeach()
endforeach()
if(faults GREATER 0)
  message(FATAL_ERROR "${faults} bare id(s) in the core")
endif()
