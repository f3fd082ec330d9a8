            // eg. resolve XDG_MUSIC_DIR="$HOME/Music" to /home/user/Music. Only a path from the root
            // names a folder: any other would be read from the working folder.
            const auto path = line.replace ("$HOME", File ("~").getFullPathName())
                                  .fromFirstOccurrenceOf ("=", false, false)
                                  .trim().unquoted();

            if (path.startsWithChar ('/') && File (path).isDirectory())
                return File (path);
