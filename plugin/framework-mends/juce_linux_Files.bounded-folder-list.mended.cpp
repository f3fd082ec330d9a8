    // The folder list is read only when it is a regular file of a folder list's size, opened
    // without waiting: a FIFO there would block every caller, and a device would never end. What
    // is no regular file is not even opened (opening a FIFO wakes its writer).
    StringArray confLines;

    {
        constexpr off_t largestFolderList = 1 << 20;
        const auto path = File ("~/.config/user-dirs.dirs").getFullPathName();
        const auto isListToRead = [] (const struct stat& info)
        {
            return S_ISREG (info.st_mode) && info.st_size <= largestFolderList;
        };
        struct stat info;

        if (::stat (path.toRawUTF8(), &info) == 0 && isListToRead (info))
        {
            const int fd = ::open (path.toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);

            if (fd >= 0)
            {
                MemoryBlock bytes;

                // The path may name something else by now.
                if (::fstat (fd, &info) == 0 && isListToRead (info))
                {
                    bytes.setSize ((size_t) info.st_size);
                    const auto bytesRead = ::read (fd, bytes.getData(), bytes.getSize());
                    bytes.setSize (bytesRead > 0 ? (size_t) bytesRead : 0);
                }

                ::close (fd);
                confLines.addLines (bytes.toString());
            }
        }
    }
