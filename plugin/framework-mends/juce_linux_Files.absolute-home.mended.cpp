            // Only a path from the root names the home folder: a File made from "~" asks for the
            // home folder again, without end, and any other path is read from the working folder.
            if (const char* homeDir = getenv ("HOME"))
                return homeDir[0] == '/' ? File (CharPointer_UTF8 (homeDir)) : File();

            if (auto* pw = getpwuid (getuid()))
                return pw->pw_dir != nullptr && pw->pw_dir[0] == '/' ? File (CharPointer_UTF8 (pw->pw_dir)) : File();
