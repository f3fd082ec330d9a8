            // eg. resolve XDG_MUSIC_DIR="$HOME/Music" to /home/user/Music
            const File f (line.replace ("$HOME", File ("~").getFullPathName())
                              .fromFirstOccurrenceOf ("=", false, false)
                              .trim().unquoted());

            // The value after "=", with $HOME expanded and its quotes removed, is returned only
            // when it names an existing directory.
            if (f.isDirectory())
                return f;
