/*
 * Holds the demo's built-in data files as text, keyed by their path relative to the data folder.
 * The map is built on the first call and the same one is returned afterwards, so callers can keep
 * the reference.
 */
#include "tools/sounddemo/demo_tables.h"

namespace sounddemo {

const std::map<std::string, std::string> &DemoTables()
{
    // The music entry uses kMusicTable as its key, so the path that is checked for and the path
    // that is supplied cannot drift apart. The sound design has four events; SoundDemoApp also
    // asks for names without an entry here, such as sg_zoom_in.
    static const std::map<std::string, std::string> tables = {
        {"sfx/sound_design.xml", R"(<?xml version="1.0" encoding="utf-8"?>
<Sound_Design>
  <Sounds>
    <Default_Parameters volume="1" pan="1" loop="0" once="0" scope="1" is_dynamic="1" is_stream="0" path="sfx/sound/"/>
    <Events>
      <global_button_click scope="2" once="-1"><file file1="global_button_click"/></global_button_click>
      <sg_take><file file1="sg/take"/></sg_take>
      <sg_door><file file1="sg/door"/></sg_door>
      <sg_reveal once="2"><file file1="sg/reveal"/></sg_reveal>
    </Events>
  </Sounds>
</Sound_Design>
)"},
        {kMusicTable, R"(<?xml version="1.0" encoding="utf-8"?>
<Events>
  <Event Name="menu">
    <Operation Type="PLAY" Parameter="sfx/music/menu"/>
    <Operation Type="LOOP"/>
  </Event>
</Events>
)"},
        {"sfx/ambient/ini/0_menu.ini", "[menu_bed.ogg]\r\n"
                                       "loop = 1\r\n"
                                       "volume = 0.5\r\n"
                                       "\r\n"
                                       "[chime]\r\n"
                                       "file = menu_chime_1.ogg/menu_chime_2.ogg\r\n"
                                       "loop = 1\r\n"
                                       "delay = 1\r\n"
                                       "pause = 1/2\r\n"
                                       "pan = -1/1\r\n"
                                       "volume = 0.6/1\r\n"},
    };
    return tables;
}

} // namespace sounddemo
