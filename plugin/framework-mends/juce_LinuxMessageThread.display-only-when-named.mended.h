        MessageManager::getInstance()->setCurrentThreadAsMessageThread();

        // ZEFRIN: the window system is opened here only when the host names a display. A host that
        // names none (one that renders, run without DISPLAY) would otherwise find the framework
        // connected to ":0" whenever a server happens to be there, and end with that server.
        if (const auto* displayName = std::getenv ("DISPLAY"); displayName != nullptr && *displayName != 0)
            XWindowSystem::getInstance();
