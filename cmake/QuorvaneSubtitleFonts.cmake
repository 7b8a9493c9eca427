# The conference engine draws the subtitle watermark with a CJK serif font that the program hands it by path, from
# the program's own folder, under the names the program asks for. On Debian the same typeface ships as Noto Serif
# CJK (fonts-noto-cjk, installed by scripts/setup): the names are links to it, beside the programs and the tests.
set(_qv_subtitle_fonts
  "SourceHanSerif-SemiBold.ttc=/usr/share/fonts/opentype/noto/NotoSerifCJK-Bold.ttc"
  "SourceHanSerifSC-SemiBold.otf=/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc")
foreach(_folder ${CMAKE_BINARY_DIR}/bin ${CMAKE_BINARY_DIR}/tests-bin)
  file(MAKE_DIRECTORY ${_folder})
  foreach(_pair IN LISTS _qv_subtitle_fonts)
    string(REPLACE "=" ";" _pair "${_pair}")
    list(GET _pair 0 _name)
    list(GET _pair 1 _font)
    if(EXISTS ${_font} AND NOT EXISTS ${_folder}/${_name})
      file(CREATE_LINK ${_font} ${_folder}/${_name} SYMBOLIC)
    endif()
  endforeach()
endforeach()
